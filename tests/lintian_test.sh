#!/usr/bin/env bash
# lintian on the package `make deb` builds: no error and no warning (the
# informational tags are left to the reader).
#   lintian_test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
for tool in cpack dpkg-deb lintian; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (apt-get install dpkg-dev lintian)"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/daygem-lintian.XXXXXX")
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/support/packages.sh"
deb=$(deb_in "$work" "$build")

# Overridden tags are the package's own choice and stay quiet.
status=0
lintian --fail-on error,warning --pedantic "$deb" >"$work/lintian" 2>&1 || status=$?
sed -n '/^[EWX]: /p' "$work/lintian" >"$work/findings"
if [ "$status" -ne 0 ] || [ -s "$work/findings" ]; then
  echo "FAIL: lintian (exit $status):"; cat "$work/lintian"; exit 1
fi
echo "lintian finds no error and no warning in $(basename "$deb")"
