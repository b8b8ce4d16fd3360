# The Windows build (`make windows`, build-windows/) run under wine: its unit
# tests, the whole-program tests against daygem.exe (once with the built-in
# COPY, once with COMSPEC naming wine's own cmd), those of daygem-check.exe, and the terminal test on
# wine's console.
# `make test` names the build; without one these tests skip.
set(DAYGEM_WINDOWS_BUILD "" CACHE PATH "the Windows build the wine tests run")
if(NOT DAYGEM_WINDOWS_BUILD)
  add_test(NAME Win32UnderWine COMMAND ${CMAKE_COMMAND} -E echo "skipped: no Windows build given (make test names one)")
  set_tests_properties(Win32UnderWine PROPERTIES SKIP_REGULAR_EXPRESSION "skipped" LABELS full)
  return()
endif()
set(wine_run bash ${CMAKE_CURRENT_SOURCE_DIR}/wine_run.sh)

# What `make windows-zip` packs from this build; it needs no wine.
add_test(NAME windows_zip COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows_zip_test.sh
         ${PROJECT_SOURCE_DIR} ${DAYGEM_WINDOWS_BUILD})
set_tests_properties(windows_zip PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

add_test(NAME Win32WinePrefix COMMAND ${wine_run} setup)
add_test(NAME Win32UnitTests COMMAND ${wine_run} unit)
add_test(NAME Win32ProgramTests COMMAND ${wine_run} program $<TARGET_FILE:daygem_program_tests>)
add_test(NAME Win32ProgramTestsThroughCmd
         COMMAND ${wine_run} program $<TARGET_FILE:daygem_program_tests> "C:\\windows\\system32\\cmd.exe")
add_test(NAME Win32CheckProgramTests COMMAND ${wine_run} program $<TARGET_FILE:daygem_check_program_tests>)
add_test(NAME Win32CheckViewTests COMMAND ${wine_run} program $<TARGET_FILE:daygem_check_views_tests>)
add_test(NAME Win32TerminalUnderTmux COMMAND ${wine_run} terminal ${CMAKE_CURRENT_SOURCE_DIR}/terminal_test.sh)
add_test(NAME Win32ShowUnderTmux COMMAND ${wine_run} show ${CMAKE_CURRENT_SOURCE_DIR}/show_terminal_test.sh)
# README.txt's steps on the unpacked zip, under wine's cmd.
add_test(NAME Win32ZipSteps COMMAND ${wine_run} zip ${CMAKE_CURRENT_SOURCE_DIR}/windows_zip_steps_test.sh ${PROJECT_SOURCE_DIR})
add_test(NAME Win32WineServerStop COMMAND ${wine_run} cleanup)

set_tests_properties(Win32WinePrefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
set_tests_properties(Win32WineServerStop PROPERTIES FIXTURES_CLEANUP wine)
set_tests_properties(Win32UnitTests Win32ProgramTests Win32ProgramTestsThroughCmd Win32CheckProgramTests Win32CheckViewTests
  Win32TerminalUnderTmux Win32ShowUnderTmux Win32ZipSteps PROPERTIES
  FIXTURES_REQUIRED wine TIMEOUT 300)
# One wine prefix and its one wineserver serve them all, and setup remakes
# the prefix: one at a time. wine_run.sh writes its wrappers into the
# Windows build too.
set_tests_properties(Win32WinePrefix Win32UnitTests Win32ProgramTests Win32ProgramTestsThroughCmd
  Win32CheckProgramTests Win32CheckViewTests Win32TerminalUnderTmux Win32ShowUnderTmux Win32ZipSteps Win32WineServerStop PROPERTIES
  SKIP_RETURN_CODE 77 ENVIRONMENT "DAYGEM_WINDOWS_BUILD=${DAYGEM_WINDOWS_BUILD}"
  RESOURCE_LOCK daygem-wine-prefix)
set_tests_properties(windows_zip Win32WinePrefix Win32UnitTests Win32ProgramTests Win32ProgramTestsThroughCmd
  Win32CheckProgramTests Win32CheckViewTests Win32TerminalUnderTmux Win32ShowUnderTmux Win32ZipSteps Win32WineServerStop
  PROPERTIES LABELS full)
