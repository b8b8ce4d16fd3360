#!/usr/bin/env bash
# Each folder of src/ includes only the folders below it: the table says
# which. A folder of the table inside another (check/model) is a layer of
# its own. A unit test may include the test support as well.
#   layers_test.sh SOURCE_DIR
set -euo pipefail
cd "$1/src"
declare -A below=(
  [core]=""
  [text]=""
  [platform]="text core"
  [textfile]="platform text core"
  [config]="textfile platform text core"
  [calendar]="platform text core"
  [console]="platform text core"
  [credits]="console textfile platform text core"
  [screens]="credits console calendar config textfile platform text core"
  [preview]="console platform text core"
  [check/model]="preview screens credits console calendar config textfile platform text core"
  [check/findings]="check/model preview screens credits console calendar config textfile platform text core"
  [check/views]="check/findings check/model preview screens credits console calendar config textfile platform text core"
  [check/setup]="check/findings check/model preview screens credits console calendar config textfile platform text core"
  [check]="check/setup check/views check/findings check/model preview screens credits console calendar config textfile platform text core"
  [run]="screens credits console calendar config textfile platform text core"
)
# The layer of a path, into $layer: the deepest folder of the table it
# lies in (platform/posix is platform's); empty where there is none.
layer_of() {
  layer=$1
  while [ -n "$layer" ] && [ -z "${below[$layer]+set}" ]; do
    [[ "$layer" == */* ]] && layer=${layer%/*} || layer=""
  done
}
fail=0
while IFS= read -r dir; do
  layer_of "$dir"
  [ -n "$layer" ] && continue
  echo "FAIL: src/$dir is in no layer of this test's table"
  fail=1
done < <(find . -mindepth 1 -type d -printf '%P\n' | sort)
include='#include "([a-z_0-9/]*)/[^/"]*"'
while IFS= read -r hit; do
  file=${hit%%:*}
  layer_of "${file%/*}"
  folder=$layer
  [ -n "$folder" ] || continue
  [[ "$hit" =~ $include ]] || continue
  used=${BASH_REMATCH[1]}
  layer_of "$used"
  used_layer=${layer:-$used}
  allowed=" $folder ${below[$folder]} "
  case "$file" in *_test.cpp) allowed+="support " ;; esac
  if [[ "$allowed" != *" $used_layer "* ]]; then
    echo "FAIL: src/$file includes $used/, which is not below $folder/"
    fail=1
  fi
done < <(grep -rHn '#include "[a-z_0-9]*/' . | sed 's|^\./||' || true)
[ "$fail" -eq 0 ] && echo "no folder includes one above it"
exit "$fail"
