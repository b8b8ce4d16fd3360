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
# A build directory of its own, so the real one keeps its own zip.
cp "$windows_build/daygem.exe" "$windows_build/daygem-check.exe" "$work/"
bash "$root/scripts/windows-zip" "$work" >/dev/null
zip_file=$(echo "$work"/daygem-*-windows.zip)
[ -f "$zip_file" ] || { echo "FAIL: no zip in $work"; exit 1; }
mkdir "$work/out"
unzip -q "$zip_file" -d "$work/out"
folder=$(echo "$work"/out/daygem-*)

fail=0
for name in daygem.exe daygem-check.exe DAYGEM.BAT README.txt LICENSE.txt board/DAYGEM.CFG board/DAYGEM.HOL; do
  [ -f "$folder/$name" ] || { echo "FAIL: $name missing from the zip"; fail=1; }
done
for program in daygem daygem-check; do
  if x86_64-w64-mingw32-objdump -h "$folder/$program.exe" | grep -q '\.debug_'; then
    echo "FAIL: $program.exe is not stripped"; fail=1
  fi
done
# Notepad and cmd want CR LF on every line.
for name in DAYGEM.BAT README.txt LICENSE.txt; do
  if grep -q $'[^\r]$\|^$' "$folder/$name"; then echo "FAIL: $name has a line without CR LF"; fail=1; fi
done
exit $fail
