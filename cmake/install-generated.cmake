# Run by `cmake --install` (make install, and CPack for the .deb), once the
# prefix is known: the nightly job's files name the programs by their
# installed path, as cron's PATH has no /usr/local/bin, and the manual pages
# and the changelog go in compressed, as Debian wants them.
# Set by the install rule before it: DAYGEM_SOURCE_DIR, DAYGEM_BINDIR_NAME,
# DAYGEM_MANDIR_NAME, DAYGEM_DOCDIR_NAME, DAYGEM_DATADIR_NAME.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(DAYGEM_BINDIR "${CMAKE_INSTALL_PREFIX}/${DAYGEM_BINDIR_NAME}")

function(daygem_installed file)
  file(CHMOD "${file}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  message(STATUS "Installing: ${file}")
  set(CMAKE_INSTALL_MANIFEST_FILES ${CMAKE_INSTALL_MANIFEST_FILES} "${file}" PARENT_SCOPE)
endfunction()

# gzip -n leaves out the name and the time, so each build packs the same bytes.
function(daygem_gzip source target)
  get_filename_component(directory "${target}" DIRECTORY)
  file(MAKE_DIRECTORY "${directory}")
  execute_process(COMMAND gzip -9 -n -c "${source}" OUTPUT_FILE "${target}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${source} failed")
  endif()
  daygem_installed("${target}")
  set(CMAKE_INSTALL_MANIFEST_FILES ${CMAKE_INSTALL_MANIFEST_FILES} PARENT_SCOPE)
endfunction()

foreach(page daygem.1 daygem-check.1)
  daygem_gzip("${DAYGEM_SOURCE_DIR}/man/${page}" "${root}/${DAYGEM_MANDIR_NAME}/man1/${page}.gz")
endforeach()
daygem_gzip("${DAYGEM_SOURCE_DIR}/packaging/debian/changelog" "${root}/${DAYGEM_DOCDIR_NAME}/changelog.Debian.gz")

foreach(job daygem.cron daygem.service)
  set(target "${root}/${DAYGEM_DOCDIR_NAME}/examples/${job}")
  configure_file("${DAYGEM_SOURCE_DIR}/packaging/linux/${job}.in" "${target}" @ONLY)
  daygem_installed("${target}")
endforeach()

# bash-completion loads a command's completions by the command's name.
set(completions "${root}/${DAYGEM_DATADIR_NAME}/bash-completion/completions")
file(MAKE_DIRECTORY "${completions}")
file(CREATE_LINK daygem "${completions}/daygem-check" SYMBOLIC)
message(STATUS "Installing: ${completions}/daygem-check")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${completions}/daygem-check")

# lintian reads a package's overrides from /usr only; elsewhere it is clutter.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(overrides "${root}/${DAYGEM_DATADIR_NAME}/lintian/overrides")
  file(MAKE_DIRECTORY "${overrides}")
  configure_file("${DAYGEM_SOURCE_DIR}/packaging/debian/lintian-overrides" "${overrides}/daygem" COPYONLY)
  daygem_installed("${overrides}/daygem")
endif()
