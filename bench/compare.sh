#!/usr/bin/env bash
# A whole run of the program beside doing its work by hand: cp of the same
# screen over the display file, then sed -i of the first line. Both run in
# turns, in one scratch copy of the example board; prints their ratio.
set -euo pipefail
program=$(realpath "$1")
runs=${2:-500}
rounds=5
board=$(mktemp -d "${TMPDIR:-/tmp}/daygem-compare.XXXXXX")
trap 'rm -rf "$board"' EXIT
cp -r "$(dirname "$0")/../examples/board/." "$board/"
cd "$board"
unset COMSPEC

field() { sed -n "${1}p" DAYGEM.CFG | tr -d '\r' | tr '\\' /; }
# The screen today's run installs (the line before the copy's report), so both copy the same file.
name=$("$program" | tr -d '\r' | grep -B1 -m1 'file(s) copied' | head -n 1)
screen=$(find "$(field 4)" -maxdepth 1 -iname "$name" | head -n 1)
display="$(field 5)$(field 3)"
[ -f "$screen" ] && [ -f "$display" ] || { echo "compare: no screen installed today ($name)" >&2; exit 1; }
credit='DayGem Ver1.2 Holiday Screen Swapper by Quenlor'

now() { date +%s%N; }
program_ns=0
baseline_ns=0
per_round=$((runs / rounds))
for ((round = 0; round < rounds; round++)); do
  start=$(now)
  for ((i = 0; i < per_round; i++)); do "$program" >/dev/null; done
  program_ns=$((program_ns + $(now) - start))
  start=$(now)
  for ((i = 0; i < per_round; i++)); do
    cp "$screen" "$display"
    sed -i "1s/^\(.\{0,9\}\).*/\1$credit/" "$display"
  done
  baseline_ns=$((baseline_ns + $(now) - start))
done

total=$((per_round * rounds))
awk -v p="$program_ns" -v b="$baseline_ns" -v n="$total" -v s="$(basename "$screen")" 'BEGIN {
  printf "whole run on the example board (%s), %d times: %.3f ms a run\n", s, n, p / n / 1e6
  printf "cp of the same screen + sed -i of line 1, %d times: %.3f ms\n", n, b / n / 1e6
  printf "ratio whole run / (cp + sed -i): %.2f (aim: at most 2)\n", p / b
}'
