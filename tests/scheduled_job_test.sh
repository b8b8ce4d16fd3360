#!/usr/bin/env bash
# The nightly job that `make install` leaves: the cron file among the
# examples, and systemd's templates daygem@.service and daygem@.timer.
#   scheduled_job_test.sh units SOURCE_DIR BUILD_DIR: systemd-analyze verify on the templates'
#     instances for boards whose paths have blanks and odd characters, and the instance's
#     directory as systemd resolves it
#   scheduled_job_test.sh runs SOURCE_DIR BUILD_DIR: the cron line and the service's command, run
#     under cron's bare environment with stand-ins for the two programs: the date line, the check
#     and the run appended to the board's daygem.log by cron, printed for the journal by the
#     service, the run whatever the check says, the check's status, nothing once the programs are
#     gone; and the README shows the same lines
set -euo pipefail
what=$1 source_dir=$(realpath "$2") build=$(realpath "$3")
skip() { echo "skipped: $*"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/daygem-job.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
# By its component, so the build's install_manifest.txt stays make install's.
cmake --install "$build" --prefix "$prefix" --component Unspecified >"$work/log" 2>&1 ||
  { cat "$work/log"; echo "FAIL: cmake --install"; exit 1; }
examples="$prefix/share/doc/daygem/examples"
units="$prefix/lib/systemd/system"
fail=0

if [ "$what" = units ]; then
  command -v systemd-analyze >/dev/null || skip "systemd-analyze is not installed (apt-get install systemd)"
  command -v systemd-escape >/dev/null || skip "systemd-escape is not installed (apt-get install systemd)"
  for board in /srv/bbs "$work/boards/the night owl" "$work/boards/Joe's BBS (100%)" "$work/boards/a-b_c.d/\\x20é"; do
    [ "$board" = /srv/bbs ] || mkdir -p "$board"
    instance=$(systemd-escape -p "$board")
    # verify warns of a bad setting and still exits 0: any output fails.
    # The manual pages it would look up are not installed here.
    (cd "$units" && systemd-analyze verify --man=no "./daygem@$instance.service" "./daygem@$instance.timer") \
      >"$work/verify" 2>&1 || { echo "FAIL: systemd-analyze verify failed for $board"; fail=1; }
    [ ! -s "$work/verify" ] || { echo "FAIL: systemd-analyze verify for $board says:"; cat "$work/verify"; fail=1; }
    # The instance's directory as systemd unescapes it: the service asserts it is one.
    [ "$board" = /srv/bbs ] && continue
    (cd "$units" && systemd-analyze condition --unit="daygem@$instance.service") >"$work/condition" 2>&1 ||
      { echo "FAIL: the assert of daygem@$instance.service fails:"; cat "$work/condition"; fail=1; }
    grep -qxF "daygem@$instance.service: AssertPathIsDirectory=$board succeeded." "$work/condition" ||
      { echo "FAIL: daygem@$instance.service does not resolve to $board:"; cat "$work/condition"; fail=1; }
  done
  # One board gone: the assert names it.
  instance=$(systemd-escape -p "$work/boards/gone")
  ! (cd "$units" && systemd-analyze condition --unit="daygem@$instance.service") >"$work/condition" 2>&1 ||
    { echo "FAIL: the assert passes for a board that is gone"; fail=1; }
  for setting in 'WorkingDirectory=%f' 'AssertPathIsDirectory=%f' 'Type=oneshot'; do
    grep -qxF "$setting" "$units/daygem@.service" || { echo "FAIL: the service lacks $setting"; fail=1; }
  done
  ! grep -qE '^(User|DynamicUser)=|daygem\.log' "$units/daygem@.service" ||
    { echo "FAIL: the service sets a user or writes daygem.log"; fail=1; }
  grep -qx 'WantedBy=timers.target' "$units/daygem@.timer" || { echo "FAIL: the timer is not wanted by timers.target"; fail=1; }
  [ "$fail" -eq 0 ] && echo "systemd-analyze verify finds nothing wrong with daygem@.service and daygem@.timer"
  exit "$fail"
fi

# The board's directory, as /etc/default/daygem sets it.
(. "$examples/daygem.default" && [ -n "${DAYGEM_BOARD:-}" ]) || { echo "FAIL: daygem.default sets no DAYGEM_BOARD"; exit 1; }

# The cron file's one job: five time fields, the user, the command.
jobs=$(grep -vE '^[[:space:]]*(#|$)|^[A-Z_]+=' "$examples/daygem.cron")
[ "$(wc -l <<<"$jobs")" -eq 1 ] || { echo "FAIL: the cron file holds not one job:"; echo "$jobs"; exit 1; }
read -r minute hour day month weekday user cron_command <<<"$jobs"
[ "$minute $hour $day $month $weekday" = "5 0 * * *" ] || { echo "FAIL: the cron job is not at 00:05 daily"; fail=1; }
[ -n "$user" ] && [ -n "$cron_command" ] || { echo "FAIL: the cron job lacks a user or a command"; fail=1; }
# cron cuts a command at its first %.
[[ $cron_command != *%* ]] || { echo "FAIL: the cron command holds a %"; fail=1; }
grep -qx 'PATH=/usr/bin:/bin' "$examples/daygem.cron" || { echo "FAIL: the cron file does not set cron's PATH"; fail=1; }

board="$work/the board"  # a blank, to catch a missing quote

# The service's command as systemd hands it to sh: $$ is a $, and ${NAME}
# the variable's value (a $NAME inside a word stays); it sets no other.
exec_start=$(sed -n 's/^ExecStart=//p' "$units/daygem@.service")
[[ $exec_start == "/bin/sh -c '"*"'" ]] || { echo "FAIL: ExecStart is not /bin/sh -c '...': $exec_start"; exit 1; }
service_script=$(sed "s/^\/bin\/sh -c '//; s/'\$//" <<<"$exec_start" |
  perl -pe 's/\$\$/\x01/g; s/\$\{([A-Za-z_]\w*)\}//g; s/\x01/\$/g')

# Both commands as sh reads them; shellcheck's warnings and errors count.
for script in "$cron_command" "$service_script"; do
  sh -n -c "$script" || { echo "FAIL: sh can't read: $script"; fail=1; }
  if command -v shellcheck >/dev/null; then
    shellcheck -s sh -S warning - <<<"$script" || { echo "FAIL: shellcheck on: $script"; fail=1; }
  fi
done

# Stand-ins that say what they were given; the check ends with the status
# in the file beside it.
for program in daygem daygem-check; do
  printf '#!/bin/sh\necho "%s $*"\n' "$program" >"$prefix/bin/$program"
done
printf 'exit $(cat "%s")\n' "$work/check-status" >>"$prefix/bin/daygem-check"
chmod +x "$prefix/bin/daygem" "$prefix/bin/daygem-check"

# Quoted, as both sh and systemd read it.
printf 'DAYGEM_BOARD="%s"\n' "$board" >"$work/default"
run_cron() { env -i PATH=/usr/bin:/bin HOME=/ /bin/sh -c "${cron_command//\/etc\/default\/daygem/$work/default}"; }
# In its instance's directory (WorkingDirectory=%f), with the drop-in's options.
run_service() { (cd "$board" && env -i PATH=/usr/bin:/bin DAYGEM_OPTIONS="$options" /bin/sh -c "$service_script"); }

# Two nights of each, for each status the check can end with: cron's in
# daygem.log, each night under its date; the service's for the journal.
date_line='==== [0-9-]{10}T[0-9:+-]{14}'
for job in run_cron run_service; do
  for check_status in 0 1 2; do
    for options in "" "--also ASC --config GOODBYE.CFG"; do
      [ "$job" = run_service ] || [ -z "$options" ] || continue
      rm -rf "$board" && mkdir "$board"
      echo "$check_status" >"$work/check-status"
      : >"$work/journal"
      for _ in 1 2; do
        status=0
        (cd / && "$job") >"$work/out" 2>&1 || status=$?
        [ "$status" -eq "$check_status" ] || { echo "FAIL: $job: a check ending with $check_status gave $status"; fail=1; }
        cat "$work/out" >>"$work/journal"
      done
      if [ "$job" = run_cron ]; then
        [ ! -s "$work/journal" ] || { echo "FAIL: $job wrote outside the log:"; cat "$work/journal"; fail=1; }
        log=$(cat "$board/daygem.log" 2>/dev/null || true)
        night="$date_line\|daygem-check --quiet\|daygem \|"
      else
        [ ! -e "$board/daygem.log" ] || { echo "FAIL: $job wrote daygem.log"; fail=1; }
        log=$(cat "$work/journal")
        night="daygem-check --quiet${options:+ $options}\|daygem ${options}\|"
      fi
      lines=$(tr '\n' '|' <<<"$log")
      [[ $lines =~ ^$night$night$ ]] ||
        { echo "FAIL: $job, check status $check_status, options '$options': after two nights:"; echo "$log"; fail=1; }
    done
  done
done

# Once the programs are gone (the package removed, its conffile kept) the
# cron job does nothing: no "not found" mailed each night, no log.
rm "$prefix/bin/daygem" "$prefix/bin/daygem-check"
rm -rf "$board" && mkdir "$board"
(cd / && run_cron) >"$work/out" 2>&1 || true
[ ! -s "$work/out" ] && [ ! -e "$board/daygem.log" ] ||
  { echo "FAIL: the cron job without the programs says:"; cat "$work/out"; fail=1; }

# The README shows the lines of the package, whose programs are in /usr/bin.
for line in "$(grep -vE '^[[:space:]]*(#|$)|^[A-Z_]+=' "$source_dir/packaging/linux/daygem.cron.in")" \
  "$(grep '^ExecStart=' "$source_dir/packaging/linux/daygem@.service.in")"; do
  grep -qF -- "${line//@DAYGEM_BINDIR@//usr/bin}" "$source_dir/README.md" ||
    { echo "FAIL: the README does not show ${line//@DAYGEM_BINDIR@//usr/bin}"; fail=1; }
done

[ "$fail" -eq 0 ] && echo "the cron job logs each night, the service prints it, both end with the check's status"
exit "$fail"
