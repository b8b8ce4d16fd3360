#!/usr/bin/env bash
# The Windows zip's README.txt followed step by step under wine's cmd: the
# folder as unpacked runs DAYGEM.BAT, and a board set up as steps 2 and 3 say
# runs the schtasks line's command from elsewhere, night after night.
#   windows_zip_steps_test.sh SOURCE_DIR WINDOWS_BUILD  (wine_run.sh zip sets up wine)
set -euo pipefail
root=$(realpath "$1") windows_build=$(realpath "$2")
skip() { echo "skipped: $*"; exit 77; }
for tool in zip unzip wine winepath x86_64-w64-mingw32-strip; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$root/tests/support/packages.sh"
zip_file=$(zip_in "$work" "$root" "$windows_build")
folder_name=$(basename "$zip_file" -windows.zip)
unzip -q "$zip_file" -d "$work/unpacked"
readme="$work/unpacked/$folder_name/README.txt"

# DAYGEM.BAT's status is the check's. A daygem-check without --quiet yet
# ends with 2 (usage) and the run goes on regardless.
expected=0
if ! (cd "$work" && wine daygem-check.exe --help) | grep -q -- '--quiet'; then
  echo "note: this daygem-check has no --quiet yet: DAYGEM.BAT's check ends with 2"
  expected=2
fi

fail=0
# One night's DAYGEM.LOG: the date line first, the run's lines, the stamp on the screen.
check_board() { # board, nights, what
  local board=$1 nights=$2 what=$3
  local log="$board/DAYGEM.LOG"
  [ -f "$log" ] || { echo "FAIL: $what: no DAYGEM.LOG"; fail=1; return; }
  [ "$(grep -c '^==== ' "$log")" -eq "$nights" ] ||
    { echo "FAIL: $what: DAYGEM.LOG has not $nights date lines:"; cat -v "$log"; fail=1; }
  head -n 1 "$log" | grep -q '^==== ' || { echo "FAIL: $what: DAYGEM.LOG starts without the date"; fail=1; }
  [ "$(grep -c 'Adding credits to file' "$log")" -eq "$nights" ] ||
    { echo "FAIL: $what: the run is not in DAYGEM.LOG each night:"; cat -v "$log"; fail=1; }
  head -n 1 "$board/DISP/WELCOME1.BBS" | grep -q 'DayGem Ver1.2 Holiday Screen Swapper' ||
    { echo "FAIL: $what: DISP\\WELCOME1.BBS was not installed"; fail=1; }
}

# Step 1, as written: cd to the folder, run DAYGEM.BAT.
step1=$(sed -n '/^ *cd daygem-/{N;s/^ *//;s/\r//g;s/\n */ \&\& /;p}' "$readme")
[ "$step1" = "cd $folder_name && DAYGEM.BAT" ] || { echo "FAIL: README.txt's step 1 is not 'cd ... DAYGEM.BAT': $step1"; fail=1; }
status=0
(cd "$work/unpacked" && wine cmd /c "$step1" >"$work/step1.out" 2>&1) || status=$?
[ "$status" -eq "$expected" ] || { echo "FAIL: step 1 ended with $status, not $expected"; cat "$work/step1.out"; fail=1; }
check_board "$work/unpacked/$folder_name" 1 "the unpacked folder"

# Steps 2 and 3: the three files beside a board's DAYGEM.CFG, in a directory
# with a blank in its name; the check there finds it ready.
unzip -q "$zip_file" -d "$work/fresh"
board="$work/Wildcat BBS"
mkdir "$board"
for name in DAYGEM.CFG DAYGEM.HOL HOLIDAY DISP daygem.exe daygem-check.exe DAYGEM.BAT; do
  cp -R "$work/fresh/$folder_name/$name" "$board/"
done
status=0
(cd "$board" && wine daygem-check.exe >"$work/step3.out" 2>&1) || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: step 3's daygem-check ended with $status"; cat "$work/step3.out"; fail=1; }

# Step 4: what the schtasks line's /TR gives the scheduler to start, with
# the board's path for C:\Wildcat BBS, started from another directory, twice.
task=$(grep '^ *schtasks ' "$readme" | tr -d '\r' | sed 's/.* \/TR "\(.*\)"$/\1/; s/\\"/"/g')
[[ $task == '"C:\Wildcat BBS\DAYGEM.BAT"' ]] || { echo "FAIL: the schtasks line starts $task"; fail=1; }
program=$(winepath -w "$board")\\DAYGEM.BAT
for night in 1 2; do
  status=0
  (cd "$work" && wine cmd /c "$program" >"$work/step4.out" 2>&1) || status=$?
  [ "$status" -eq "$expected" ] || { echo "FAIL: night $night of the task ended with $status"; cat "$work/step4.out"; fail=1; }
done
check_board "$board" 2 "the scheduled board"

[ "$fail" -eq 0 ] && echo "README.txt's steps run under wine: DAYGEM.LOG written, status $expected"
exit "$fail"
