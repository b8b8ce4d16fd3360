# What the package tests share: the .deb and the Windows zip, each made in
# a scratch directory of the test's own so the real build keeps its own.
# Sourced by the tests; each function leaves its result's path in stdout.

# deb_in WORK BUILD: the package `make deb` makes, built in WORK.
deb_in() {
  local work=$1 build=$2 deb
  (cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/log" 2>&1) ||
    { cat "$work/log" >&2; echo "FAIL: cpack" >&2; return 1; }
  deb=$(find "$work" -maxdepth 1 -name 'daygem_*.deb' | head -n 1)
  [ -n "$deb" ] || { echo "FAIL: no package was made" >&2; return 1; }
  echo "$deb"
}

# zip_in WORK ROOT WINDOWS_BUILD: the zip `make windows-zip` makes, built in WORK.
zip_in() {
  local work=$1 root=$2 windows_build=$3 zip_file
  cp "$windows_build/daygem.exe" "$windows_build/daygem-check.exe" "$work/"
  bash "$root/scripts/windows-zip" "$work" >/dev/null
  zip_file=$(echo "$work"/daygem-*-windows.zip)
  [ -f "$zip_file" ] || { echo "FAIL: no zip in $work" >&2; return 1; }
  echo "$zip_file"
}
