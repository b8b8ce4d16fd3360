#!/usr/bin/env bash
# Each folder of src/ includes only the folders below it: the table says
# which. A unit test may include the test support as well.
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
  [check]="preview screens credits console calendar config textfile platform text core"
  [run]="screens credits console calendar config textfile platform text core"
)
fail=0
for folder in */; do
  folder=${folder%/}
  if [ -z "${below[$folder]+set}" ]; then
    echo "FAIL: src/$folder is in no layer of this test's table"
    fail=1
    continue
  fi
  while IFS= read -r hit; do
    file=${hit%%:*}
    used=$(sed -n 's/.*#include "\([a-z_0-9]*\)\/.*/\1/p' <<<"$hit")
    allowed=" $folder ${below[$folder]} "
    case "$file" in *_test.cpp) allowed+="support " ;; esac
    if [[ "$allowed" != *" $used "* ]]; then
      echo "FAIL: src/$file includes $used/, which is not below $folder/"
      fail=1
    fi
  done < <(grep -rHn '#include "[a-z_0-9]*/' "$folder" || true)
done
[ "$fail" -eq 0 ] && echo "no folder includes one above it"
exit "$fail"
