#!/usr/bin/env bash
# `make install` into a scratch DESTDIR: the programs (stripped), the manual
# pages (compressed, and rendered by man without a warning), the completions,
# the README, the licence, the example board and the nightly job's files,
# nothing only Debian reads; `make deb` after it leaves its manifest as it
# was, and `make uninstall` leaves the prefix as it was, also for a PREFIX
# of its own without DESTDIR.
#   install_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$(realpath "$1")
build=$(realpath "$2")
command -v man >/dev/null || { echo "skipped: man is not installed (apt-get install man-db)"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/daygem-install.XXXXXX")
# The build's record of a real make install, which make uninstall reads,
# comes back as it was.
mkdir "$work/kept"
for record in install_manifest.txt install_directories.txt install_destdir.txt; do
  [ ! -f "$build/$record" ] || cp -p "$build/$record" "$work/kept/"
done
restore() {
  for record in install_manifest.txt install_directories.txt install_destdir.txt; do
    if [ -f "$work/kept/$record" ]; then cp -p "$work/kept/$record" "$build/"; else rm -f "$build/$record"; fi
  done
  rm -rf "$work"
}
trap restore EXIT
# Directories others share, there before, one with another package's file.
prefix="$work/root/usr/local"
mkdir -p "$prefix/bin" "$prefix/share/man/man1" "$prefix/share/doc"
echo other | gzip >"$prefix/share/man/man1/other.1.gz"
tree() { (cd "$1" && find . -printf '%y %m %p\n' | sort); }
tree "$work/root" >"$work/before"
make -C "$source_dir" --no-print-directory install BUILD="$build" DESTDIR="$work/root" PREFIX=/usr/local >"$work/log" 2>&1 ||
  { cat "$work/log"; echo "FAIL: make install"; exit 1; }

fail=0
for file in bin/daygem bin/daygem-check share/man/man1/daygem.1.gz share/man/man1/daygem-check.1.gz \
  share/doc/daygem/README.md share/doc/daygem/LICENSE share/doc/daygem/copyright \
  share/doc/daygem/examples/board/DAYGEM.CFG \
  share/doc/daygem/examples/board/HOLIDAY/XMAS.BBS share/doc/daygem/examples/calendars/SE.HOL \
  share/doc/daygem/examples/calendars/US.HOL lib/systemd/system/daygem@.service \
  lib/systemd/system/daygem@.timer share/doc/daygem/examples/daygem.cron \
  share/doc/daygem/examples/daygem.default share/doc/daygem/examples/daygem.logrotate \
  share/bash-completion/completions/daygem \
  share/bash-completion/completions/daygem-check; do
  [ -f "$prefix/$file" ] || { echo "FAIL: $file was not installed"; fail=1; }
done
# What only a Debian system reads is the .deb's alone.
debian_only=$(cd "$work/root" && find . -name 'changelog.Debian*' -o -path '*/lintian/*' -o -path '*/etc/*' -o -name etc)
[ -z "$debian_only" ] || { echo "FAIL: make install put Debian's own files:"; echo "$debian_only"; fail=1; }
for program in daygem daygem-check; do
  [ -x "$prefix/bin/$program" ] || { echo "FAIL: $program is not executable"; fail=1; }
  # Stripped: no symbol table, no debug information.
  if readelf -S "$prefix/bin/$program" | grep -qE '\.(symtab|debug_)'; then echo "FAIL: $program is not stripped"; fail=1; fi
done
# The nightly run loads the C library alone: each library more is start-up
# time. (A sanitized build brings the sanitizers' runtimes.)
if ! grep -q '^DAYGEM_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  needed=$(readelf -d "$prefix/bin/daygem" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | grep -v -e '^libc\.so\.' -e '^ld-linux' || true)
  [ -z "$needed" ] || { echo "FAIL: daygem needs $needed beside the C library"; fail=1; }
fi
# Nothing uncompressed under man, and the pages whole.
[ -z "$(find "$prefix/share/man" -type f ! -name '*.gz')" ] || { echo "FAIL: an uncompressed manual page"; fail=1; }
for page in daygem daygem-check; do
  cmp -s <(gzip -dc "$prefix/share/man/man1/$page.1.gz") "$source_dir/man/$page.1" ||
    { echo "FAIL: $page.1.gz is not man/$page.1"; fail=1; }
done
# The job's files name this prefix's programs: cron's PATH has no /usr/local/bin.
for job in share/doc/daygem/examples/daygem.cron lib/systemd/system/daygem@.service; do
  grep -q '/usr/local/bin/daygem-check --quiet[^;]*;.*/usr/local/bin/daygem[ ;]' "$prefix/$job" ||
    { echo "FAIL: $job does not run /usr/local/bin's programs"; fail=1; }
  ! grep -q '@[A-Z_]*@' "$prefix/$job" || { echo "FAIL: $job has an unconfigured @...@"; fail=1; }
done
version=$("$prefix/bin/daygem" --version | tr -d '\r')
[ "$version" = "daygem 1.2" ] || { echo "FAIL: the installed daygem says '$version'"; fail=1; }
[ -z "$(find "$work/root" -path '*test*' -type f)" ] || { echo "FAIL: a test was installed"; fail=1; }

# Each page renders without a warning and has the parts a reader looks for.
for page in daygem daygem-check; do
  rendered=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$prefix/share/man/man1/$page.1.gz" 2>"$work/warnings")
  if [ -s "$work/warnings" ]; then echo "FAIL: man warns about $page.1:"; cat "$work/warnings"; fail=1; fi
  for part in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS" EXAMPLES "SEE ALSO"; do
    grep -q "^$part" <<<"$rendered" || { echo "FAIL: $page.1 has no $part"; fail=1; }
  done
done
rendered=$(MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$prefix/share/man/man1/daygem.1.gz" 2>/dev/null)
for part in CONFIGURATION CALENDAR MESSAGES; do
  grep -q "^$part" <<<"$rendered" || { echo "FAIL: daygem.1 has no $part"; fail=1; }
done
grep -q "12-25 XMAS" <<<"$rendered" || { echo "FAIL: daygem.1's calendar lacks 12-25 XMAS"; fail=1; }
# Every numbered error of the fatal report, by its number and its words.
squeezed=$(tr -s ' ' <<<"$rendered")
while read -r name words; do
  number=$(sed -n "s/.*int $name = \([0-9]*\);.*/\1/p" "$source_dir/src/core/errors.h")
  grep -qF -- " $number $words" <<<"$squeezed" || { echo "FAIL: daygem.1 lacks error $number, $words"; fail=1; }
done < <(sed -n 's/.*case error::\([a-z_]*\): return "\([^"]*\)";.*/\1 \2/p' "$source_dir/src/core/errors.cpp")

# The .deb is made in installs of its own: make install's manifest stays.
if command -v cpack >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
  source "$(dirname "$0")/support/packages.sh"
  cp "$build/install_manifest.txt" "$work/manifest"
  mkdir "$work/deb"
  deb_in "$work/deb" "$build" >/dev/null || fail=1
  cmp "$build/install_manifest.txt" "$work/manifest" || { echo "FAIL: making the .deb changed make install's manifest"; fail=1; }
else
  echo "skipped: the manifest after making the .deb (cpack or dpkg-dev is not installed)"
fi

# make uninstall takes away all it put, and only that; the same for a
# PREFIX of its own, blank and all, without DESTDIR.
make -C "$source_dir" --no-print-directory uninstall BUILD="$build" >"$work/log" 2>&1 ||
  { cat "$work/log"; echo "FAIL: make uninstall"; fail=1; }
tree "$work/root" | diff "$work/before" - || { echo "FAIL: make uninstall left the tree changed (above)"; fail=1; }
own="$work/opt/day gem"
make -C "$source_dir" --no-print-directory install BUILD="$build" PREFIX="$own" >"$work/log" 2>&1 ||
  { cat "$work/log"; echo "FAIL: make install PREFIX=$own"; fail=1; }
[ -x "$own/bin/daygem" ] || { echo "FAIL: make install PREFIX=$own put no daygem"; fail=1; }
make -C "$source_dir" --no-print-directory uninstall BUILD="$build" >"$work/log" 2>&1 ||
  { cat "$work/log"; echo "FAIL: make uninstall after PREFIX=$own"; fail=1; }
[ ! -e "$work/opt" ] || { echo "FAIL: make uninstall left what it made:"; find "$work/opt"; fail=1; }

[ "$fail" -eq 0 ] && echo "make install looks right"
exit "$fail"
