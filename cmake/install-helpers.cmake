# The two steps of install-generated.cmake and install-debian.cmake: a file
# they made, put in the install manifest, and a file packed with gzip.
# A file's path begins with DESTDIR, which install-generated.cmake puts first.
function(daygem_installed file)
  file(CHMOD "${file}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  message(STATUS "Installing: ${file}")
  # The manifest names a file without DESTDIR, as cmake's own entries do.
  string(LENGTH "$ENV{DESTDIR}" length)
  string(SUBSTRING "${file}" ${length} -1 installed)
  set(CMAKE_INSTALL_MANIFEST_FILES ${CMAKE_INSTALL_MANIFEST_FILES} "${installed}" PARENT_SCOPE)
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
