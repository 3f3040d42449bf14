#!/bin/bash
# Run by tests/desktop.cmake under xvfb-run:  window_lifecycle.sh TINTARO OUTDIR
# The game in a real window: hidden and shown again it goes to the background
# and back once; resized, it lays its scene out again; a click on the
# settings opens the parental gate and Escape closes it; Escape then opens
# the exit dialog, and a click on yes closes the window and ends the process
# with 0.
set -u
TINTARO=$1
OUT=$2
rm -rf "$OUT" && mkdir -p "$OUT"
LOG=$OUT/tintaro.log
"$TINTARO" --size 960x640 --writable "$OUT/writable" --content-server http://127.0.0.1:9/ >"$LOG" 2>&1 &
PID=$!
. "$(dirname "$0")/window_start.sh"
sleep 2
xdotool windowunmap "$WID"
sleep 0.5
xdotool windowunmap "$WID"   # hidden twice: still one trip
sleep 0.5
xdotool windowmap "$WID"
sleep 1
n=$(grep -c "back in the foreground: the music resumes" "$LOG")
[ "$n" = 1 ] || fail "expected one return to the foreground, saw $n"
# Dragged to 4:3 and back, the window's scene is laid out for each size.
xdotool windowsize "$WID" 1024 768
sleep 1
grep -q "the scene is fitted again: 960x640 -> 960x720" "$LOG" || fail "the scene was not refitted to 1024x768"
xdotool windowsize "$WID" 960 640
sleep 1
grep -q "the scene is fitted again: 960x720 -> 960x640" "$LOG" || fail "the scene was not refitted back to 960x640"
# The settings, behind the parental gate: a click opens the gate and Escape
# closes it (its keypad is played with real touches in tests/shell).
xdotool mousemove --window "$WID" 900 60 click 1
sleep 1
xdotool key --window "$WID" Escape   # closes the gate
sleep 0.5
grep -q "gate closed" "$LOG" || fail "the settings' click opened no gate, or Escape did not close it"
grep -q "gate passed" "$LOG" && fail "the gate passed without an answer"
xdotool key --window "$WID" Escape
sleep 1
# yes: the button "reset" of the exit dialog at (575, 240) in design units
xdotool mousemove --window "$WID" 575 400 click 1
for _ in $(seq 1 100); do
  kill -0 "$PID" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$PID" 2>/dev/null && fail "the process still runs 10 s after yes"
wait "$PID"
rc=$?
[ "$rc" = 0 ] || fail "exit code $rc after yes"
xdotool search --name '^Tintaro$' >/dev/null 2>&1 && fail "the window is still there"
echo "ok: one trip to the background, the exit dialog's yes closed the window with exit code 0"
