#!/usr/bin/env bash
# The page of daygem-check --plan YEAR --html DIR opened in headless Chromium
# straight from the disk: screenshots are taken, every picture must have
# loaded, and from a phone's width to a wide screen's the page never scrolls
# sideways, stays short, no date of the lists wraps and every picture shows
# at its own width, or the column's where that is narrower. The page itself has no script; a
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
# picture drawn wider than its file, or narrower than both its file and its
# column, has been scaled. The page is never wider than the window. A
# headless window is never narrower than 500 px: the page is measured in a
# frame of each width.
layout='<script>window.addEventListener("load", () => { const cells = [...document.querySelectorAll("td.date, td.code")]; const wrapped = cells.filter(c => { const r = document.createRange(); r.selectNodeContents(c); return new Set([...r.getClientRects()].map(x => Math.round(x.top))).size > 1; }).map(c => c.textContent); const scaled = [...document.images].filter(i => { const w = Math.round(i.getBoundingClientRect().width); const column = i.closest("div").clientWidth; return w > i.naturalWidth || (w < i.naturalWidth && w < column - 1); }).map(i => i.getAttribute("src")); const page = document.scrollingElement; const wide = page.scrollWidth > Math.min(window.innerWidth, page.clientWidth) ? page.scrollWidth + " px wide" : ""; document.body.setAttribute("data-height", page.scrollHeight); document.body.setAttribute("data-layout", cells.length + " cells, wrapped: " + wrapped.join(" ") + "; scaled: " + scaled.join(" ") + "; page: " + wide); });</script>'
# Made a sed replacement: its & and | taken as they are.
layout=${layout//&/\\&}
sed "s|</body>|${layout//|/\\|}</body>|" "$work/page/index.html" >"$work/page/layout.html"
cells=$(grep -o '<td class="\(date\|code\)"' "$work/page/index.html" | wc -l)
# The frame's page is its own: its findings are copied out once it has loaded.
framed() {
  printf '<!DOCTYPE html><html><body style="margin:0"><iframe id="f" src="%s" width="%s" height="%s" style="border:0; display:block"></iframe><script>window.addEventListener("load", () => { const b = document.getElementById("f").contentDocument.body; for (const a of b.getAttributeNames()) if (a.startsWith("data-")) document.body.setAttribute(a, b.getAttribute(a)); });</script></body></html>' "$1" "$2" "$3"
}
for width in 375 800 1280 1920; do
  framed layout.html "$width" 1000 >"$work/page/frame-$width.html"
  dom=$(timeout 120 "$browser" "${flags[@]}" --window-size=1940,1000 --dump-dom "file://$work/page/frame-$width.html" 2>/dev/null || true)
  found=$(grep -o 'data-layout="[^"]*"' <<<"$dom" || true)
  if [ "$found" != "data-layout=\"$cells cells, wrapped: ; scaled: ; page: \"" ]; then
    echo "FAIL: at $width px wide: ${found:-(the check never ran)}"
    fail=1
  fi
done
# The example board as it comes, each picture shown once, is under 5,400 px
# tall on a screen 1,280 px wide, the Advent calendar's 24 screens and the
# countdown's 3 among them (6,600 px with a picture on every row, and fewer
# screens).
(cd "$example" && "$program" --plan 2026 --html "$work/plain" >/dev/null)
sed "s|</body>|${layout//|/\\|}</body>|" "$work/plain/index.html" >"$work/plain/layout.html"
framed layout.html 1280 1000 >"$work/plain/frame.html"
dom=$(timeout 120 "$browser" "${flags[@]}" --window-size=1940,1000 --dump-dom "file://$work/plain/frame.html" 2>/dev/null || true)
height=$(grep -o 'data-height="[0-9]*"' <<<"$dom" | tr -dc 0-9 || true)
if [ -z "$height" ] || [ "$height" -ge 5400 ]; then
  echo "FAIL: the example board's page at 1280 px is ${height:-(not measured)} px tall"
  fail=1
fi
if grep -q -e '<script' -e 'http' "$work/page/index.html"; then echo "FAIL: the page has a script or a link elsewhere"; fail=1; fi
# DAYGEM_PAGE_SHOTS=DIR keeps the screenshots there, to be looked at.
for width in 375 800 1280; do
  shot="$work/shot-$width.png"
  framed index.html "$width" 2000 >"$work/page/shot-$width.html"
  (cd "$work" && timeout 120 "$browser" "${flags[@]}" --window-size="$((width > 500 ? width : 500)),2000" \
    --screenshot="$shot" "file://$work/page/shot-$width.html" >/dev/null 2>&1) || true
  if [ ! -s "$shot" ] || [ "$(head -c 4 "$shot" | od -An -c | tr -d ' ')" != "211PNG" ]; then
    echo "FAIL: no screenshot of the page at $width px"
    fail=1
  elif [ -n "${DAYGEM_PAGE_SHOTS:-}" ]; then
    cp "$shot" "$DAYGEM_PAGE_SHOTS/"
  fi
done
[ "$fail" -eq 0 ] && echo "the page and its $wanted pictures load in Chromium; from 375 to 1920 px it fits the window, no date wraps; the example's is $height px tall at 1280"
exit "$fail"
