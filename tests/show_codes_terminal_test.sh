#!/usr/bin/env bash
# daygem-check --show of examples/boards/synchronet in a real terminal (a
# tmux pane of 80 x 25), read back: the Ctrl-A codes take effect and never
# show as glyphs, the heading says whose codes they are and how that was
# told, a code not drawn is named under the picture, and --codes ansi draws
# the same bytes as they are.
set -euo pipefail
program=$(realpath "$1")
example=$(realpath "$2")
. "$(dirname "$0")/tmux_pane.sh" show-codes

board="$work/board"
cp -r "$example/." "$board"
# ^AE twice: a code the drawing leaves out.
printf '\001n\001l\r\n\001h\001r  Merry Christmas from \001E\001EThe Night Owl\001n\r\n' >"$board/HOLIDAY/XMAS.BBS"

cat >"$work/session" <<SCRIPT
unset NO_COLOR
cd "$board"
"$program" --show 12-25
echo "EXITED \$?"
"$program" --show 12-25 --codes ansi
echo "AFTER \$?"
sleep 60
SCRIPT
tmux_ -f /dev/null new-session -d -x 80 -y 50 -s main "bash $work/session"

seen "AFTER [0-9]" || true
shown=$(screen)
joined=$(tr '\n' ' ' <<<"$shown")
fail=0
check() { # description, grep pattern
  if ! grep -E -q -- "$2" <<<"$shown"; then echo "FAIL: $1"; fail=1; fi
}
esc=$'\e'
check "the run ended" "EXITED 0"
joined_check() { # description, grep pattern: across the heading's wrapped lines
  if ! grep -E -q -- "$2" <<<"$joined"; then echo "FAIL: $1"; fail=1; fi
}
joined_check "the heading names the codes found" "drawn as Synchronet's Ctrl-A codes \\(found in its bytes\\)"
check "^Ah^Ar as bright red" "$esc\\[91m($esc\\[[0-9;]*m)*  Merry Christmas from The Night Owl"
check "what is not drawn, once" "m?not drawn: \\^AE \\(2 times\\)"
joined_check "--codes named in the heading" "drawn as ANSI escape sequences alone \\(--codes ansi\\)"
check "--codes ansi draws ^A as its glyph" "☺h☺r  Merry Christmas from ☺E☺EThe Night Owl"
check "the second run ended" "AFTER 0"
if [ "$(grep -c "not drawn" <<<"$shown")" -ne 1 ]; then echo "FAIL: the note is not given once"; fail=1; fi
if [ "$fail" -ne 0 ]; then echo "the screen was:"; cat -v <<<"$shown"; else echo "--show draws Synchronet's codes"; fi
exit "$fail"
