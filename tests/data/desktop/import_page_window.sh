#!/bin/bash
# Run by tests/desktop.cmake under xvfb-run:  import_page_window.sh TINTARO OUTDIR PICTURE
# tintaro --import-page FILE with a display opens the game at the preview of
# the picture (no gate: a grown-up typed the command); a click on the tick
# keeps it as page 1 of My pages.
set -u
TINTARO=$1
OUT=$2
PICTURE=$3
rm -rf "$OUT" && mkdir -p "$OUT"
LOG=$OUT/tintaro.log
cp "$PICTURE" "$OUT/a page.png"
"$TINTARO" --import-page "$OUT/a page.png" --writable "$OUT/writable" --content-server http://127.0.0.1:9/ \
  >"$LOG" 2>&1 &
PID=$!
. "$(dirname "$0")/window_start.sh"
for _ in $(seq 1 100); do
  grep -q "a page.png cleaned:" "$LOG" && break
  sleep 0.1
done
grep -q "a page.png cleaned:" "$LOG" || fail "the picture was not cleaned"
grep -q "gate" "$LOG" && fail "the command line's import asked the gate"
sleep 1
# The tick at (688, 115) in design units: 1136x640 pixels, y down.
xdotool mousemove --window "$WID" 688 525 click 1
for _ in $(seq 1 50); do
  grep -q "a page.png kept as page 1" "$LOG" && break
  sleep 0.1
done
grep -q "a page.png kept as page 1" "$LOG" || fail "the tick did not keep the page"
[ -f "$OUT/writable/TintaroPacks/MyPages/L01_picture.png" ] || fail "no page stored"
kill "$PID"
wait "$PID" 2>/dev/null
echo "ok: the window opened at the preview and the tick kept the page"
