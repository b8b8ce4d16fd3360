#!/usr/bin/env bash
# `make install` into a scratch DESTDIR: the programs, the manual pages (which
# man renders without a warning), the README, the licence and the example board.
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
for file in bin/daygem bin/daygem-check share/man/man1/daygem.1 share/man/man1/daygem-check.1 \
  share/doc/daygem/README.md share/doc/daygem/LICENSE share/doc/daygem/examples/board/DAYGEM.CFG \
  share/doc/daygem/examples/board/HOLIDAY/XMAS.BBS; do
  [ -f "$prefix/$file" ] || { echo "FAIL: $file was not installed"; fail=1; }
done
for program in daygem daygem-check; do
  [ -x "$prefix/bin/$program" ] || { echo "FAIL: $program is not executable"; fail=1; }
done
version=$("$prefix/bin/daygem" --version | tr -d '\r')
[ "$version" = "daygem 1.2" ] || { echo "FAIL: the installed daygem says '$version'"; fail=1; }
[ -z "$(find "$work/root" -path '*test*' -type f)" ] || { echo "FAIL: a test was installed"; fail=1; }

# Each page renders without a warning and has the parts a reader looks for.
for page in daygem daygem-check; do
  rendered=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$prefix/share/man/man1/$page.1" 2>"$work/warnings")
  if [ -s "$work/warnings" ]; then echo "FAIL: man warns about $page.1:"; cat "$work/warnings"; fail=1; fi
  for part in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" EXAMPLES; do
    grep -q "^$part" <<<"$rendered" || { echo "FAIL: $page.1 has no $part"; fail=1; }
  done
done
rendered=$(MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$prefix/share/man/man1/daygem.1" 2>/dev/null)
for part in CONFIGURATION CALENDAR MESSAGES; do
  grep -q "^$part" <<<"$rendered" || { echo "FAIL: daygem.1 has no $part"; fail=1; }
done
grep -q "12-25 XMAS" <<<"$rendered" || { echo "FAIL: daygem.1's calendar lacks 12-25 XMAS"; fail=1; }

[ "$fail" -eq 0 ] && echo "make install looks right"
exit "$fail"
