#!/usr/bin/env bash
# The Debian package that `make deb` builds: what it holds and, as root, that
# it installs and removes cleanly.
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
  ./usr/share/doc/daygem/examples/daygem.service \
  ./usr/share/doc/daygem/examples/daygem.timer ./usr/share/doc/daygem/examples/daygem.cron \
  ./usr/share/doc/daygem/examples/daygem.default ./usr/share/bash-completion/completions/daygem; do
  grep -q " $file\$" <<<"$contents" || { echo "FAIL: the package lacks $file"; fail=1; }
done
[ "$(dpkg-deb -f "$deb" Package)" = daygem ] || { echo "FAIL: the package is not named daygem"; fail=1; }
[ "$(dpkg-deb -f "$deb" Version)" = 1.2-1 ] || { echo "FAIL: the package's version is not 1.2-1"; fail=1; }
# The job in the package runs the package's programs.
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/daygem/examples/daygem.cron |
  grep -q '/usr/bin/daygem-check --quiet;.*/usr/bin/daygem;' || { echo "FAIL: the package's cron file does not run /usr/bin's programs"; fail=1; }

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
with_dpkg -r daygem || { echo "FAIL: dpkg -r"; exit 1; }
for file in /usr/bin/daygem /usr/bin/daygem-check /usr/share/man/man1/daygem.1.gz /usr/share/doc/daygem \
  /usr/share/bash-completion/completions/daygem-check; do
  [ ! -e "$file" ] && [ ! -L "$file" ] || { echo "FAIL: $file is left after dpkg -r"; fail=1; }
done
[ "$fail" -eq 0 ] && echo "the package installs and removes cleanly"
exit "$fail"
