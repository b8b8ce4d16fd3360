#!/usr/bin/env bash
# The page of daygem-check --plan YEAR --html DIR opened in headless Chromium
# straight from the disk: a screenshot is taken, every picture must have
# loaded, and at common window widths no date of the lists may wrap and
# every picture shows at its own width. The page itself has no script; a
# copy of it beside it gets one that, once the page has loaded, writes what
# it found into the DOM, which --dump-dom prints after running the page's
# scripts.
set -euo pipefail
program=$(realpath "$1")
example=$(realpath "$2")
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "skipped: chromium is not installed"
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/daygem-page.XXXXXX")
trap 'rm -rf "$work"' EXIT
board="$work/board"
cp -r "$example/." "$board/"
# A screen with sequences a page must never take as markup or controls, and
# a list entry whose name is markup.
printf '\033[0;1;37m\r\n<script>alert(1)</script>\033]2;T\007\r\n\001\002\033[6n\r\n' >"$board/HOLIDAY/XMAS.BBS"
printf 'THE NIGHT OWL\r\nSYSOP JANE\r\nWELCOME1.BBS\r\nHOLIDAY\\\r\nDISP\\\r\n2\r\nDAY1.BBS\r\n<img src=x>.BBS\r\n' \
  >"$board/DAYGEM.CFG"
# Rows of holidays hidden by another and turned OFF, whose dates must not wrap either.
printf 'VETS OFF\r\nADVE 12-01..12-24 ; Advent\r\n' >>"$board/DAYGEM.HOL"
status=0
(cd "$board" && "$program" --plan 2026 --html "$work/page") || status=$?
if [ "$status" -eq 2 ]; then
  echo "skipped: daygem-check was built without libansilove"
  exit 77
fi
[ "$status" -eq 0 ] || { echo "FAIL: daygem-check --html exited with $status"; exit 1; }

# The sandbox needs user namespaces that root in a container does not get.
flags=(--headless --disable-gpu --no-first-run --allow-file-access-from-files --virtual-time-budget=10000)
[ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
export HOME="$work"  # the browser's profile stays in the scratch directory

fail=0
sed 's|</body>|<script>window.addEventListener("load", () => { const all = [...document.images]; const broken = all.filter(i => !i.complete \|\| i.naturalWidth === 0).map(i => i.getAttribute("src")); document.body.setAttribute("data-pictures", all.length + " pictures, broken: " + broken.join(" ")); });</script></body>|' \
  "$work/page/index.html" >"$work/page/check.html"
dom=$(timeout 120 "$browser" "${flags[@]}" --dump-dom "file://$work/page/check.html" 2>/dev/null || true)
found=$(grep -o 'data-pictures="[^"]*"' <<<"$dom" || true)
wanted=$(grep -o '<img ' "$work/page/index.html" | wc -l)
if [ "$found" != "data-pictures=\"$wanted pictures, broken: \"" ]; then
  echo "FAIL: of $wanted pictures the page loaded: ${found:-(the check never ran)}"
  fail=1
fi
# A date or code whose text lies on more than one line has wrapped; a
# picture drawn narrower or wider than its file has been scaled.
layout='<script>window.addEventListener("load", () => { const cells = [...document.querySelectorAll("td.date, td.code")]; const wrapped = cells.filter(c => { const r = document.createRange(); r.selectNodeContents(c); return new Set([...r.getClientRects()].map(x => Math.round(x.top))).size > 1; }).map(c => c.textContent); const scaled = [...document.images].filter(i => Math.round(i.getBoundingClientRect().width) !== i.naturalWidth).map(i => i.getAttribute("src")); document.body.setAttribute("data-layout", cells.length + " cells, wrapped: " + wrapped.join(" ") + "; scaled: " + scaled.join(" ")); });</script>'
sed "s|</body>|${layout//|/\\|}</body>|" "$work/page/index.html" >"$work/page/layout.html"
cells=$(grep -o '<td class="\(date\|code\)"' "$work/page/index.html" | wc -l)
for width in 800 1280 1920; do
  dom=$(timeout 120 "$browser" "${flags[@]}" --window-size="$width,1000" --dump-dom "file://$work/page/layout.html" 2>/dev/null || true)
  found=$(grep -o 'data-layout="[^"]*"' <<<"$dom" || true)
  if [ "$found" != "data-layout=\"$cells cells, wrapped: ; scaled: \"" ]; then
    echo "FAIL: at $width px wide: ${found:-(the check never ran)}"
    fail=1
  fi
done
if grep -q -e '<script' -e 'http' "$work/page/index.html"; then echo "FAIL: the page has a script or a link elsewhere"; fail=1; fi
(cd "$work" && timeout 120 "$browser" "${flags[@]}" --window-size=1280,2000 --screenshot="$work/shot.png" \
  "file://$work/page/index.html" >/dev/null 2>&1) || true
if [ ! -s "$work/shot.png" ] || [ "$(head -c 4 "$work/shot.png" | od -An -c | tr -d ' ')" != "211PNG" ]; then
  echo "FAIL: no screenshot of the page"
  fail=1
fi
[ "$fail" -eq 0 ] && echo "the page and its $wanted pictures load in Chromium; no date wraps at 800, 1280 or 1920 px"
exit "$fail"
