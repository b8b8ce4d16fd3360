#!/bin/bash
# The README's five steps for a board of one's own, taken as written: each
# command of steps 2 to 5 runs in a scratch directory, with the programs just
# built on PATH in place of step 1's install (which install_test.sh covers).
# Usage: readme_steps_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The indented commands between the section's heading and the next one.
steps=$(awk '/^## Your own board in five steps/ { inside = 1; next }
             /^## / { inside = 0 }
             inside && /^       [^ ]/ { sub(/^       /, ""); print }' "$source_dir/README.md")
grep -qx 'make install' <<<"$steps" || { echo "step 1 no longer installs with make install"; exit 1; }
commands=$(grep -vx 'make install' <<<"$steps")
[ "$(wc -l <<<"$commands")" -ge 8 ] || { echo "the steps lost their commands:"; echo "$commands"; exit 1; }

cd "$scratch"
if ! output=$(env -u COMSPEC PATH="$build_dir:$PATH" bash -e -c "$commands" 2>&1); then
  echo "the steps failed:"
  echo "$output"
  exit 1
fi
grep -q '^Ready: no problems' <<<"$output" || { echo "the check did not call the board ready:"; echo "$output"; exit 1; }
head -n 1 bbs/DISP/WELCOME1.BBS | grep -q 'DayGem Ver1.2 Holiday Screen Swapper by Quenlor' ||
  { echo "no stamped screen was installed:"; od -c bbs/DISP/WELCOME1.BBS | head; exit 1; }
echo "the five steps made a board the check calls ready and the run installed a screen on"
