#!/usr/bin/env bash
# The Windows build run under wine, for ctest:
#   DAYGEM_WINDOWS_BUILD=DIR wine_run.sh setup | unit | program PROGRAM_TESTS [COMSPEC]
#                                        | terminal TERMINAL_TEST | show SHOW_TEST
#                                        | zip ZIP_STEPS_TEST SOURCE_DIR | cleanup
# (program runs the run's or the check's whole-program tests against the .exe files)
# One wine prefix per build directory, made once and reused. The wineserver
# is started by setup, outside faketime: a server started by a run with a
# frozen clock would never see its own timers expire.
set -euo pipefail

skip() {
  echo "skipped: $*"
  exit 77
}
[ -n "${DAYGEM_WINDOWS_BUILD:-}" ] || skip "no Windows build given (make test names one)"
build=$(realpath -m "$DAYGEM_WINDOWS_BUILD")
what=$1
command -v wine >/dev/null || skip "wine is not installed (apt-get install wine wine64)"
[ -f "$build/daygem.exe" ] || skip "no Windows build in $build (make windows needs g++-mingw-w64-x86-64)"

# wine maps its shared user data at one fixed address, and about one start
# in three thousand the kernel's random layout has put something there
# first: "failed to map the shared user data: c0000018", exit status 1,
# and the program never runs. Everything below gets the fixed layout.
if [ -z "${DAYGEM_WINE_FIXED_LAYOUT:-}" ] && command -v setarch >/dev/null; then
  export DAYGEM_WINE_FIXED_LAYOUT=1
  exec setarch "$(uname -m)" --addr-no-randomize bash "$0" "$@"
fi

export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Console programs need no display; without one wine never opens a window.
unset DISPLAY WAYLAND_DISPLAY

# Each setup step keeps its own log, is retried once after the prefix has
# settled, and names itself when it fails twice: a brand-new machine's first
# wineboot can leave the prefix unready for the next step.
step() { # name, command...
  local name=$1 log="$build/wine-setup-$1.log"
  shift
  : >"$log"
  for attempt in 1 2; do
    echo "== attempt $attempt: $*" >>"$log"
    if "$@" </dev/null >>"$log" 2>&1; then return 0; fi
    echo "wine setup step '$name' failed (attempt $attempt)"
    $settle
  done
  echo "FAIL: wine setup step '$name' failed twice; its output ($log):"
  cat "$log"
  return 1
}
# Waits until the wineserver and whatever it started are done; once the
# server is made to linger, a short pause stands in.
settle() { wineserver -w >/dev/null 2>&1 || true; }
settle=settle
make_prefix() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
  wineboot -i
}

# setup's server ends two minutes after its last program, and a program on
# a frozen clock would start the next one: each test starts one first, and
# the services with it, as setup does (a running server refuses a second).
case "$what" in
  unit | program | terminal | show | zip)
    if wineserver -p120 </dev/null >/dev/null 2>&1; then wine cmd /C exit </dev/null >/dev/null 2>&1 || true; fi
    ;;
esac

case "$what" in
  setup)
    if [ ! -f "$WINEPREFIX/daygem-ready" ]; then
      step make-prefix make_prefix
      settle
      # Each test decides about COMSPEC itself; wine would put its own
      # ComSpec into every program's environment.
      step drop-comspec wine reg delete 'HKLM\System\CurrentControlSet\Control\Session Manager\Environment' /v ComSpec /f
      settle
      touch "$WINEPREFIX/daygem-ready"
    fi
    # The server, and the services the first program starts, hold no pipe of ctest's.
    step start-server wineserver -p120
    settle="sleep 2"
    step first-program wine cmd /C exit
    echo "wine prefix ready: $WINEPREFIX"
    ;;
  unit)
    [ -f "$build/daygem_unit_tests.exe" ] ||
      skip "no daygem_unit_tests.exe in $build (GoogleTest's source, package googletest, is missing)"
    exec wine "$build/daygem_unit_tests.exe"
    ;;
  program)
    export DAYGEM_PROGRAM="$build/daygem.exe" DAYGEM_CHECK_PROGRAM="$build/daygem-check.exe"
    export DAYGEM_PROGRAM_WRAPPER=wine DAYGEM_TEST_COMSPEC="${3:-}"
    exec "$2"
    ;;
  terminal)
    # The terminal test starts one program; this one runs daygem.exe on wine's console.
    wrapper="$build/daygem-under-wine"
    printf '#!/bin/sh\nexport WINEPREFIX="%s" WINEDEBUG=-all\nexec wine "%s"\n' \
      "$WINEPREFIX" "$build/daygem.exe" >"$wrapper"
    chmod +x "$wrapper"
    exec bash "$2" "$wrapper"
    ;;
  show)
    # daygem-check.exe --show on wine's console, through the same terminal test as on Linux.
    wrapper="$build/daygem-check-under-wine"
    printf '#!/bin/sh\nexport WINEPREFIX="%s" WINEDEBUG=-all\nexec wine "%s" "$@"\n' \
      "$WINEPREFIX" "$build/daygem-check.exe" >"$wrapper"
    chmod +x "$wrapper"
    exec bash "$2" "$wrapper" windows
    ;;
  zip)
    exec bash "$2" "$3" "$build"
    ;;
  cleanup)
    wineserver -k 2>/dev/null || true
    ;;
esac
