#!/usr/bin/env bash
# `make install` into a scratch DESTDIR: the programs (stripped), the manual
# pages (compressed, and rendered by man without a warning), the completions,
# the README, the licence, the example board and the nightly job's files.
#   install_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$(realpath "$1")
build=$(realpath "$2")
command -v man >/dev/null || { echo "skipped: man is not installed (apt-get install man-db)"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/daygem-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
make -C "$source_dir" --no-print-directory install BUILD="$build" DESTDIR="$work/root" PREFIX=/usr/local >"$work/log" 2>&1 ||
  { cat "$work/log"; echo "FAIL: make install"; exit 1; }

fail=0
prefix="$work/root/usr/local"
for file in bin/daygem bin/daygem-check share/man/man1/daygem.1.gz share/man/man1/daygem-check.1.gz \
  share/doc/daygem/README.md share/doc/daygem/LICENSE share/doc/daygem/copyright \
  share/doc/daygem/changelog.Debian.gz share/doc/daygem/examples/board/DAYGEM.CFG \
  share/doc/daygem/examples/board/HOLIDAY/XMAS.BBS share/doc/daygem/examples/calendars/SE.HOL \
  share/doc/daygem/examples/calendars/US.HOL share/doc/daygem/examples/daygem.service \
  share/doc/daygem/examples/daygem.timer share/doc/daygem/examples/daygem.cron \
  share/doc/daygem/examples/daygem.default share/bash-completion/completions/daygem \
  share/bash-completion/completions/daygem-check; do
  [ -f "$prefix/$file" ] || { echo "FAIL: $file was not installed"; fail=1; }
done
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
for job in daygem.cron daygem.service; do
  grep -q '/usr/local/bin/daygem-check --quiet;.*/usr/local/bin/daygem;' "$prefix/share/doc/daygem/examples/$job" ||
    { echo "FAIL: $job does not run /usr/local/bin's programs"; fail=1; }
  ! grep -q '@' "$prefix/share/doc/daygem/examples/$job" || { echo "FAIL: $job has an unconfigured @...@"; fail=1; }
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

[ "$fail" -eq 0 ] && echo "make install looks right"
exit "$fail"
