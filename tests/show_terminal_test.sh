#!/usr/bin/env bash
# daygem-check --show in a real terminal (a tmux pane of 80 x 25), read
# back: code page 437 glyphs, the screen's colours and blink, a window title
# and a device query drawn as text and not obeyed (the lone ESC dropped, the
# BEL taking no cell), iCE colours as bright backgrounds, 24-bit colours as
# they are where COLORTERM says the terminal takes them, the terminal's
# colours back to normal afterwards. With "windows" after the program, the
# program draws on wine's console: there the blink bit is a bright
# background, and 24-bit colours are the nearest PC colours.
set -euo pipefail
program=$(realpath "$1")
console=${2:-terminal}
. "$(dirname "$0")/tmux_pane.sh" show

board="$work/board"
mkdir -p "$board/DISP" "$board/HOLIDAY"
printf 'THE NIGHT OWL\r\nSYSOP JANE\r\nWELCOME1.BBS\r\nHOLIDAY\\\r\nDISP\\\r\n0\r\n' >"$board/DAYGEM.CFG"
printf '\033[0;1;37m\r\n\033[1;31m\311\315\315\273 RED\033[0m \033[5;44mBLINK\033[0m\r\n\033]2;OWNED\007\033[6nEND\r\n\033[1;255;128;0tORANGE\033[0m\r\n' \
  >"$board/HOLIDAY/XMAS.BBS"
# iCE colours turned on by the screen, which clears after its line 1.
printf '\033[0m\r\n\033[2J\033[?33h\033[0;5;44mICE\033[0m\r\n' >"$board/HOLIDAY/NEWY.BBS"

cat >"$work/session" <<SCRIPT
# The colours are what is looked at.
unset NO_COLOR COLORTERM
cd "$board"
printf '\033]2;before\007'
COLORTERM=truecolor "$program" --show 12-25
"$program" --show 01-01
"$program" --show 12-25
echo "EXITED \$?"
echo "AFTER"
sleep 60
SCRIPT
tmux_ -f /dev/null new-session -d -x 80 -y 25 -s main "bash $work/session"

seen "^AFTER" || true
shown=$(screen)
fail=0
check() { # description, grep pattern
  if ! grep -E -q -- "$2" <<<"$shown"; then echo "FAIL: $1"; fail=1; fi
}
esc=$'\e'
check "the run ended" "EXITED 0"
check "the heading" "XMAS.BBS, all day: 12-25 is XMAS \\(Christmas\\) in the holiday table"
check "the stamp as installed" "DayGem Ver1.2 Holiday Screen Swapper by Quenlor"
check "box drawing glyphs in bright red" "$esc\\[91m╔══╗ RED"
if [ "$console" = windows ]; then
  check "the blink bit as a bright blue background" "$esc\\[104mBLINK"
  check "the title and the query drawn as text" "(^|m)\\]2;OWNED\\^\\[\\[6nEND"
  check "24-bit orange as the nearest PC colour" "$esc\\[33mORANGE"
else
  check "blinking on blue" "$esc\\[5m($esc\\[[0-9;]*m)*BLINK"
  check "the title and the query drawn as text" "(^|m)\\]2;OWNED\\^\\[\\[6nEND"
  check "24-bit orange as the nearest PC colour" "$esc\\[33mORANGE"
  check "24-bit orange as it is where COLORTERM takes it" "$esc\\[[0-9;]*38;2;255;128;0m($esc\\[[0-9;]*m)*ORANGE"
fi
check "iCE colours as a bright blue background" "$esc\\[104m($esc\\[[0-9;]*m)*ICE"
check "the credit the clear hides" "NEWY.BBS clears the screen after its line 1 \\(ESC\\[2J\\): callers never see"
title=$(tmux_ display-message -p -t main '#{pane_title}')
if [ "$title" != "before" ]; then echo "FAIL: the window title became '$title'"; fail=1; fi
after=$(grep "AFTER" <<<"$shown")
if [ "$after" != "AFTER" ]; then echo "FAIL: the colours were not put back: $(cat -v <<<"$after")"; fail=1; fi

if [ "$console" = windows ]; then
  # The Windows build draws no pictures: --html says so, writes nothing, exits 2.
  status=0
  said=$(cd "$board" && "$program" --plan 1993 --html "$work/page" </dev/null 2>&1) || status=$?
  if [ "$status" -ne 2 ] || ! grep -q "not in this build" <<<"$said" || [ -e "$work/page" ]; then
    echo "FAIL: --html in the Windows build: exit $status: $said"
    fail=1
  fi
fi
if [ "$fail" -ne 0 ]; then echo "the screen was:"; cat -v <<<"$shown"; else echo "--show on a terminal looks right"; fi
exit "$fail"
