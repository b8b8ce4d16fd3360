# Run by `cmake --install` (make install, and CPack for the .deb), once the
# prefix is known: the nightly job's files name the programs by their
# installed path, as cron's PATH has no /usr/local/bin, and the manual pages
# go in compressed, as Debian wants them. What only the .deb holds is made by
# install-debian.cmake.
# Set by the install rule before it: DAYGEM_SOURCE_DIR, DAYGEM_BINDIR_NAME,
# DAYGEM_MANDIR_NAME, DAYGEM_DOCDIR_NAME, DAYGEM_DATADIR_NAME.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(DAYGEM_BINDIR "${CMAKE_INSTALL_PREFIX}/${DAYGEM_BINDIR_NAME}")

include("${CMAKE_CURRENT_LIST_DIR}/install-helpers.cmake")

foreach(page daygem.1 daygem-check.1)
  daygem_gzip("${DAYGEM_SOURCE_DIR}/man/${page}" "${root}/${DAYGEM_MANDIR_NAME}/man1/${page}.gz")
endforeach()

set(target "${root}/${DAYGEM_DOCDIR_NAME}/examples/daygem.cron")
configure_file("${DAYGEM_SOURCE_DIR}/packaging/linux/daygem.cron.in" "${target}" @ONLY)
daygem_installed("${target}")
# Where systemd looks for units under /usr and /usr/local alike.
set(target "${root}/lib/systemd/system/daygem@.service")
configure_file("${DAYGEM_SOURCE_DIR}/packaging/linux/daygem@.service.in" "${target}" @ONLY)
daygem_installed("${target}")

# bash-completion loads a command's completions by the command's name.
set(completions "${root}/${DAYGEM_DATADIR_NAME}/bash-completion/completions")
file(MAKE_DIRECTORY "${completions}")
file(CREATE_LINK daygem "${completions}/daygem-check" SYMBOLIC)
message(STATUS "Installing: ${completions}/daygem-check")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_PREFIX}/${DAYGEM_DATADIR_NAME}/bash-completion/completions/daygem-check")
