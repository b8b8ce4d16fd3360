# What only the .deb holds, run by CPack after install-generated.cmake (the
# install component "debian", which a plain `cmake --install` leaves out):
# the Debian changelog, lintian's overrides, and under /etc the cron job,
# its line commented out, and the rotation of its log, both conffiles.
# Set by the install rule before it: DAYGEM_SOURCE_DIR, DAYGEM_BINDIR_NAME,
# DAYGEM_DOCDIR_NAME, DAYGEM_DATADIR_NAME.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
# The package's root: /etc lies beside /usr.
get_filename_component(etc "${root}/../etc" ABSOLUTE)
set(DAYGEM_BINDIR "${CMAKE_INSTALL_PREFIX}/${DAYGEM_BINDIR_NAME}")
include("${CMAKE_CURRENT_LIST_DIR}/install-helpers.cmake")

daygem_gzip("${DAYGEM_SOURCE_DIR}/packaging/debian/changelog" "${root}/${DAYGEM_DOCDIR_NAME}/changelog.Debian.gz")

# lintian reads a package's overrides from /usr only.
set(overrides "${root}/${DAYGEM_DATADIR_NAME}/lintian/overrides")
file(MAKE_DIRECTORY "${overrides}")
configure_file("${DAYGEM_SOURCE_DIR}/packaging/debian/lintian-overrides" "${overrides}/daygem" COPYONLY)
daygem_installed("${overrides}/daygem")

# Enabled by uncommenting it; it stays after dpkg -r, as a conffile does,
# and then does nothing, as its line asks for /usr/bin/daygem first.
file(READ "${DAYGEM_SOURCE_DIR}/packaging/linux/daygem.cron.in" cron)
string(REPLACE "Copy to /etc/cron.d/daygem (a name without a dot, or cron\n# skips it) after /etc/default/daygem names the board's directory."
               "Uncomment the job's line below once\n# /etc/default/daygem names the board's directory." cron "${cron}")
string(REGEX REPLACE "\n([0-9])" "\n# \\1" cron "${cron}")
string(CONFIGURE "${cron}" cron @ONLY)
file(WRITE "${etc}/cron.d/daygem" "${cron}")
daygem_installed("${etc}/cron.d/daygem")

file(MAKE_DIRECTORY "${etc}/logrotate.d")
configure_file("${DAYGEM_SOURCE_DIR}/packaging/linux/daygem.logrotate" "${etc}/logrotate.d/daygem" COPYONLY)
daygem_installed("${etc}/logrotate.d/daygem")
