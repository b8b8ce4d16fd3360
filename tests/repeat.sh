#!/usr/bin/env bash
# ctest again and again in one build, to catch the test that fails now and
# then: SERIAL runs one test at a time, then PARALLEL runs at -jJOBS.
#   repeat.sh BUILD_DIR SERIAL PARALLEL JOBS
# Each run's output is kept in BUILD_DIR/repeat/; the summary names every
# test that failed and in which runs. Exits 1 when any run failed.
set -uo pipefail
build=$(realpath "$1")
serial=$2 parallel=$3 jobs=$4
logs="$build/repeat"
rm -rf "$logs"
mkdir -p "$logs"

faketime_files() { find /dev/shm -maxdepth 1 -name '*faketime*' 2>/dev/null | wc -l; }
shm_before=$(faketime_files)
runs=0 failed_runs=0
declare -A failures=()  # test name -> the runs it failed in
declare -A seconds=()   # serial | parallel -> seconds, added up

one_run() { # kind, number, ctest arguments...
  local kind=$1 number=$2 log="$logs/$1-$2.log" start status
  shift 2
  start=$(date +%s)
  (cd "$build" && ctest --output-on-failure "$@") >"$log" 2>&1
  status=$?
  local took=$(($(date +%s) - start))
  seconds[$kind]=$((${seconds[$kind]:-0} + took))
  runs=$((runs + 1))
  local names
  # From ctest's closing list: "  12 - Name (Failed)".
  names=$(sed -n '/^The following tests FAILED:/,$s/^[[:space:]]*[0-9]\{1,\} - \(.*\) ([^)]*)[[:space:]]*$/\1/p' "$log")
  if [ "$status" -ne 0 ] || [ -n "$names" ]; then
    failed_runs=$((failed_runs + 1))
    [ -n "$names" ] || names="(ctest exited $status; see $log)"
    while IFS= read -r name; do failures[$name]+=" $kind-$number"; done <<<"$names"
    echo "$kind run $number: FAILED in ${took}s: $(tr '\n' ' ' <<<"$names")"
  else
    echo "$kind run $number: passed in ${took}s"
  fi
}

for ((i = 1; i <= serial; i++)); do one_run serial "$i"; done
for ((i = 1; i <= parallel; i++)); do one_run parallel "$i" -j"$jobs"; done

echo
echo "test-repeat: $runs runs ($serial serial, $parallel at -j$jobs), $failed_runs failed"
[ "$serial" -gt 0 ] && echo "  a serial run took $((${seconds[serial]} / serial))s on average"
[ "$parallel" -gt 0 ] && echo "  a run at -j$jobs took $((${seconds[parallel]} / parallel))s on average"
for name in "${!failures[@]}"; do echo "  failed: $name, in:${failures[$name]}"; done
# No test starts the faketime wrapper, whose files these are: any new ones
# come from another build on this machine.
echo "  faketime files in /dev/shm: $shm_before before, $(faketime_files) after"
echo "  logs: $logs"
[ "$failed_runs" -eq 0 ]
