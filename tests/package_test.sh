#!/usr/bin/env bash
# The Debian package that `make deb` builds: what it holds and, as root, that
# it installs enabling nothing, that a cron job enabled in its conffile does
# nothing once it is removed, and that it is purged cleanly.
#   package_test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (apt-get install dpkg-dev)"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/daygem-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/support/packages.sh"
deb=$(deb_in "$work" "$build")

fail=0
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/daygem ./usr/bin/daygem-check ./usr/share/man/man1/daygem.1.gz \
  ./usr/share/man/man1/daygem-check.1.gz ./usr/share/doc/daygem/README.md ./usr/share/doc/daygem/LICENSE \
  ./usr/share/doc/daygem/copyright ./usr/share/doc/daygem/changelog.Debian.gz \
  ./usr/share/doc/daygem/examples/board/DAYGEM.CFG ./usr/share/doc/daygem/examples/calendars/SE.HOL \
  ./usr/lib/systemd/system/daygem@.service ./usr/lib/systemd/system/daygem@.timer \
  ./etc/cron.d/daygem ./etc/logrotate.d/daygem ./usr/share/doc/daygem/examples/daygem.cron \
  ./usr/share/doc/daygem/examples/daygem.default ./usr/share/doc/daygem/examples/daygem.logrotate \
  ./usr/share/bash-completion/completions/daygem; do
  grep -q " $file\$" <<<"$contents" || { echo "FAIL: the package lacks $file"; fail=1; }
done
[ "$(dpkg-deb -f "$deb" Package)" = daygem ] || { echo "FAIL: the package is not named daygem"; fail=1; }
[ "$(dpkg-deb -f "$deb" Version)" = 1.2-1 ] || { echo "FAIL: the package's version is not 1.2-1"; fail=1; }
# The job in the package runs the package's programs.
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/daygem/examples/daygem.cron |
  grep -q '/usr/bin/daygem-check --quiet;.*/usr/bin/daygem;' || { echo "FAIL: the package's cron file does not run /usr/bin's programs"; fail=1; }
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/lib/systemd/system/daygem@.service |
  grep -q '^ExecStart=.*/usr/bin/daygem-check --quiet .*/usr/bin/daygem ' || { echo "FAIL: the package's service does not run /usr/bin's programs"; fail=1; }
# /etc/cron.d/daygem is the example with its job commented out; dpkg keeps
# both /etc files as conffiles.
cron=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./etc/cron.d/daygem)
example=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/daygem/examples/daygem.cron)
[ -z "$(grep -vE '^[[:space:]]*(#|$)|^[A-Z_]+=' <<<"$cron")" ] || { echo "FAIL: /etc/cron.d/daygem enables a job"; fail=1; }
job=$(grep -vE '^[[:space:]]*(#|$)|^[A-Z_]+=' <<<"$example")
grep -qxF "# $job" <<<"$cron" || { echo "FAIL: /etc/cron.d/daygem lacks the example's job, commented out"; fail=1; }
[ "$(dpkg-deb -I "$deb" conffiles)" = $'/etc/cron.d/daygem\n/etc/logrotate.d/daygem' ] ||
  { echo "FAIL: the conffiles are not /etc/cron.d/daygem and /etc/logrotate.d/daygem"; fail=1; }

if [ "$(id -u)" -ne 0 ]; then
  echo "skipped installing it: not root (contents checked)"
  exit "$fail"
fi
# The installed daygem is the whole machine's: another build's run of this
# test waits here, from the look whether one is installed until dpkg -r.
exec 9>/tmp/daygem-package-test.lock
flock -w 600 9 || { echo "FAIL: another run of this test held its lock for ten minutes"; exit 1; }
if dpkg -s daygem >/dev/null 2>&1; then
  echo "skipped installing it: a daygem package is installed already (contents checked)"
  exit "$fail"
fi
# apt or dpkg elsewhere may hold dpkg's own lock for a while.
with_dpkg() {
  for _ in $(seq 1 60); do
    if dpkg "$@" >"$work/dpkg.log" 2>&1; then return 0; fi
    grep -q "lock" "$work/dpkg.log" || break
    sleep 2
  done
  cat "$work/dpkg.log"
  return 1
}
with_dpkg -i "$deb" || { echo "FAIL: dpkg -i"; exit 1; }
[ "$(/usr/bin/daygem --version | tr -d '\r')" = "daygem 1.2" ] || { echo "FAIL: the installed daygem"; fail=1; }
/usr/bin/daygem-check --help >/dev/null || { echo "FAIL: the installed daygem-check"; fail=1; }
# Nothing enabled: no timer wanted, no job in cron's file.
wanted=$(find /etc/systemd/system -name 'daygem*' 2>/dev/null || true)
[ -z "$wanted" ] || { echo "FAIL: the package enabled $wanted"; fail=1; }
if command -v logrotate >/dev/null; then
  logrotate -d /etc/logrotate.d/daygem >"$work/logrotate" 2>&1 || { cat "$work/logrotate"; echo "FAIL: logrotate -d"; fail=1; }
  ! grep -qi 'error' "$work/logrotate" || { cat "$work/logrotate"; echo "FAIL: logrotate finds an error"; fail=1; }
else
  echo "skipped: logrotate -d on /etc/logrotate.d/daygem (apt-get install logrotate)"
fi
# The operator enables the cron job; after dpkg -r its file stays, and the
# job, run as cron runs it, does nothing: no "not found" each night.
sed -i 's/^# \([0-9]\)/\1/' /etc/cron.d/daygem
job=$(grep -vE '^[[:space:]]*(#|$)|^[A-Z_]+=' /etc/cron.d/daygem)
read -r _ _ _ _ _ _ cron_command <<<"$job"
[ -n "$cron_command" ] || { echo "FAIL: no job to uncomment in /etc/cron.d/daygem"; fail=1; }
with_dpkg -r daygem || { echo "FAIL: dpkg -r"; exit 1; }
for file in /usr/bin/daygem /usr/bin/daygem-check /usr/share/man/man1/daygem.1.gz /usr/share/doc/daygem \
  /usr/share/bash-completion/completions/daygem-check /usr/lib/systemd/system/daygem@.service \
  /usr/lib/systemd/system/daygem@.timer; do
  [ ! -e "$file" ] && [ ! -L "$file" ] || { echo "FAIL: $file is left after dpkg -r"; fail=1; }
done
[ -f /etc/cron.d/daygem ] || { echo "FAIL: dpkg -r took the operator's /etc/cron.d/daygem"; fail=1; }
mkdir "$work/board"
(cd / && env -i PATH=/usr/bin:/bin HOME=/ DAYGEM_BOARD="$work/board" /bin/sh -c "$cron_command") >"$work/out" 2>&1 || true
[ ! -s "$work/out" ] && [ ! -e "$work/board/daygem.log" ] ||
  { echo "FAIL: the cron job after dpkg -r says:"; cat "$work/out"; fail=1; }
with_dpkg --purge daygem || { echo "FAIL: dpkg --purge"; exit 1; }
for file in /etc/cron.d/daygem /etc/logrotate.d/daygem; do
  [ ! -e "$file" ] || { echo "FAIL: $file is left after dpkg --purge"; fail=1; }
done
[ "$fail" -eq 0 ] && echo "the package installs enabling nothing, and removes and purges cleanly"
exit "$fail"
