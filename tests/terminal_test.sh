#!/usr/bin/env bash
# Runs the program in a real terminal (a tmux pane of 80 x 25) and reads the
# screen back: it is cleared, the greeting is yellow and the rest bright
# white, and a fatal report waits for one key before the program ends; the
# check after it keeps the terminal's own colours but for its labels.
#   terminal_test.sh DAYGEM [DAYGEM_CHECK]
# With NO_COLOR set the same run, and the check's after it, shows no colour.
set -euo pipefail
program=$(realpath "$1")
check_program=${2:+$(realpath "$2")}
no_color=${NO_COLOR:-}
. "$(dirname "$0")/tmux_pane.sh" terminal

# A board whose screens are all missing: greeting, list, recovery notice,
# then the fatal report for the default screen.
board="$work/board"
mkdir -p "$board/DISP" "$board/HOLIDAY"
printf 'THE NIGHT OWL\r\nSYSOP JANE\r\nWELCOME1.BBS\r\nHOLIDAY\\\r\nDISP\\\r\n0\r\n' >"$board/DAYGEM.CFG"

cat >"$work/session" <<SCRIPT
cd "$board"
export NO_COLOR="$no_color"
for i in \$(seq 1 30); do echo "left over from before \$i"; done
"$program"
echo "EXITED \$?"
${check_program:+"$check_program"; echo "CHECKED \$?"}
sleep 60
SCRIPT
tmux_ -f /dev/null new-session -d -x 80 -y 25 -s main "bash $work/session"

# What scrolled off counts: the check's long report can push a line past
# the pane's top between two looks.
wait_for() {
  seen "$1" history && return 0
  echo "FAIL: never saw '$1' on the screen:"
  screen | cat -v
  exit 1
}

wait_for "Hit any key to return to system"
shown=$(screen)
fail=0
check() { # description, grep pattern
  if ! grep -E -q -- "$2" <<<"$shown"; then echo "FAIL: $1"; fail=1; fi
}

if grep -q "left over from before" <<<"$shown"; then echo "FAIL: the screen was not cleared"; fail=1; fi
esc=$'\e'
# Any foreground or background colour, as tmux gives it back.
colour="$esc\\[([0-9;]*;)?(3[0-9]|4[0-9]|9[0-7]|10[0-7])(;[0-9;]*)?m"
if [ -n "$no_color" ]; then
  check "greeting without colour" "^Welcome SYSOP JANE from THE NIGHT OWL\\.$"
  check "the rest without colour" "^Analyzing Today's date, one moment\\.$"
  if grep -E -q -- "$colour" <<<"$shown"; then echo "FAIL: NO_COLOR, and colours were shown"; fail=1; fi
else
  check "greeting in yellow" "^$esc\\[93m($esc\\[40m)?Welcome SYSOP JANE from THE NIGHT OWL\\."
  check "rest in bright white" "^$esc\\[97m($esc\\[40m)?Analyzing Today's date, one moment\\."
fi
check "the list in bright white too" "^ 0  Files to randomly swap"

# On a holiday the holiday's screen is the one missing first.
check "notice" "^[A-Z]+\\.BBS DOESN'T EXIST.  WRITING DAYGEM.BBS"
check "fatal report" "^File not found in line No line number in module DAYGEMMN at address [0-9A-F]{4}:[0-9A-F]{4}$"
if grep -q "EXITED" <<<"$shown"; then echo "FAIL: the program ended without waiting for a key"; fail=1; fi

sleep 0.5
if screen | grep -q "EXITED"; then echo "FAIL: the program ended without waiting for a key"; fail=1; fi
tmux_ send-keys -t main x
wait_for "EXITED 0"
if screen | grep -q "^x"; then echo "FAIL: the key was echoed"; fail=1; fi

if [ -n "$check_program" ]; then
  wait_for "CHECKED 1"
  # The whole report, what scrolled off the pane as well.
  checked=$(tmux_ capture-pane -p -e -S - -t main)
  if ! grep -q "Not ready: " <<<"$checked"; then echo "FAIL: the check's verdict is missing"; fail=1; fi
  if [ -n "$no_color" ] && grep -E -q -- "$colour" <<<"$checked"; then
    echo "FAIL: NO_COLOR, and the check showed colours"
    cat -v <<<"$checked"
    fail=1
  fi
  # The check's own words keep the terminal's colours, light or dark: a
  # coloured label, and no background anywhere in its report.
  report=$(sed -n '/PROBLEM/,$p' <<<"$checked")
  background="$esc\\[([0-9;]*;)?(4[0-7]|10[0-7])(;[0-9;]*)?m"
  if grep -E -q -- "$background" <<<"$report"; then
    echo "FAIL: the check's report has a background of its own"
    cat -v <<<"$report"
    fail=1
  fi
  if [ -z "$no_color" ] && ! grep -E -q -- "^$esc\\[31mPROBLEM +$esc\\[39m" <<<"$report"; then
    echo "FAIL: the check's PROBLEM label is not red on the terminal's background"
    cat -v <<<"$report"
    fail=1
  fi
fi

if [ "$fail" -ne 0 ]; then echo "the screen was:"; cat -v <<<"$shown"; else echo "terminal run looks right"; fi
exit "$fail"
