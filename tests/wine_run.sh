#!/usr/bin/env bash
# The Windows build run under wine, for ctest:
#   DAYGEM_WINDOWS_BUILD=DIR wine_run.sh setup | unit | program PROGRAM_TESTS [COMSPEC]
#                                        | terminal TERMINAL_TEST | cleanup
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

export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Console programs need no display; without one wine never opens a window.
unset DISPLAY WAYLAND_DISPLAY

quietly() { "$@" </dev/null >"$build/wine-setup.log" 2>&1 || { cat "$build/wine-setup.log"; return 1; }; }

case "$what" in
  setup)
    if [ ! -f "$WINEPREFIX/daygem-ready" ]; then
      rm -rf "$WINEPREFIX"
      quietly wineboot -i
      quietly wineserver -w
      # Each test decides about COMSPEC itself; wine would put its own
      # ComSpec into every program's environment.
      quietly wine reg delete 'HKLM\System\CurrentControlSet\Control\Session Manager\Environment' /v ComSpec /f
      quietly wineserver -w
      touch "$WINEPREFIX/daygem-ready"
    fi
    # The server, and the services the first program starts, hold no pipe of ctest's.
    quietly wineserver -p120
    quietly wine cmd /C exit
    echo "wine prefix ready: $WINEPREFIX"
    ;;
  unit)
    [ -f "$build/daygem_unit_tests.exe" ] ||
      skip "no daygem_unit_tests.exe in $build (GoogleTest's source, package googletest, is missing)"
    exec wine "$build/daygem_unit_tests.exe"
    ;;
  program)
    export DAYGEM_PROGRAM="$build/daygem.exe" DAYGEM_PROGRAM_WRAPPER=wine DAYGEM_TEST_COMSPEC="${3:-}"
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
  cleanup)
    wineserver -k 2>/dev/null || true
    ;;
esac
