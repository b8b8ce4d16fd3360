#!/usr/bin/env bash
# What `make windows-zip` packs, from the Windows build's two programs:
#   windows_zip_test.sh SOURCE_DIR WINDOWS_BUILD
set -euo pipefail
root=$1 windows_build=$2
skip() { echo "skipped: $*"; exit 77; }
for tool in zip unzip x86_64-w64-mingw32-strip x86_64-w64-mingw32-objdump; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
for program in daygem daygem-check; do
  [ -f "$windows_build/$program.exe" ] || skip "no $program.exe in $windows_build"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/support/packages.sh"
zip_file=$(zip_in "$work" "$root" "$windows_build")
mkdir "$work/out"
unzip -q "$zip_file" -d "$work/out"
folder=$(echo "$work"/out/daygem-*)

fail=0
for name in daygem.exe daygem-check.exe DAYGEM.BAT README.txt LICENSE.txt; do
  [ -f "$folder/$name" ] || { echo "FAIL: $name missing from the zip"; fail=1; }
done
# The example board's files beside DAYGEM.BAT, byte for byte, so it runs as unpacked.
(cd "$root/examples/board" && find . -type f) | while read -r name; do
  cmp -s "$root/examples/board/$name" "$folder/$name" || { echo "FAIL: ${name#./} is not the example board's"; exit 1; }
done || fail=1
# One schtasks line, the same in both READMEs.
schtasks_line() { grep '^ *schtasks ' "$1" | sed 's/^ *//'; }
md=$(schtasks_line "$root/README.md") txt=$(schtasks_line "$root/packaging/windows/README.txt.in")
if [ -z "$md" ] || [ "$md" != "$txt" ] || [ "$(wc -l <<<"$md")" -ne 1 ]; then
  printf 'FAIL: not one schtasks line in both READMEs:\nREADME.md:\n%s\nREADME.txt.in:\n%s\n' "$md" "$txt"; fail=1
fi
# A sysop with only the zip learns each of the check's commands, and that the page is the Linux build's.
for option in --init --write-calendar --plan --show --date --also --codes; do
  grep -q -- "daygem-check $option\b" "$folder/README.txt" || { echo "FAIL: README.txt never shows daygem-check $option"; fail=1; }
done
grep -q -- "--html" "$folder/README.txt" && grep -q "not in this Windows build" "$folder/README.txt" || { echo "FAIL: README.txt does not say --html is not here"; fail=1; }
exit $fail
