# The unit tests as a Windows program. There is no MinGW build of GoogleTest
# to install, so it is built here from Debian's own source package
# (googletest, in /usr/src/googletest), for this test binary only.
set(DAYGEM_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source tree")
if(NOT EXISTS ${DAYGEM_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(WARNING "GoogleTest's source (package googletest) not found: no Windows unit tests")
  return()
endif()

set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${DAYGEM_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL)

get_property(unit_sources GLOBAL PROPERTY DAYGEM_UNIT_TESTS)
add_executable(daygem_unit_tests ${unit_sources})
target_link_libraries(daygem_unit_tests PRIVATE daygem_check_core gtest gtest_main)
target_include_directories(daygem_unit_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(daygem_unit_tests PRIVATE DAYGEM_FINDINGS_GOLDEN="${PROJECT_SOURCE_DIR}/tests/check_views/findings")
add_test(NAME daygem_unit_tests COMMAND daygem_unit_tests)
