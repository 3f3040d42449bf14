# Sourced by the real-window tests after they start tintaro in the background
# ($PID, its output in $LOG): fail prints the reason and the game's log; the
# loop waits for the window and leaves its id in $WID.
fail() {
  echo "FAIL: $*"
  kill "$PID" 2>/dev/null
  cat "$LOG"
  exit 1
}
WID=
for _ in $(seq 1 100); do
  WID=$(xdotool search --name '^Tintaro$' 2>/dev/null | head -1)
  [ -n "$WID" ] && break
  kill -0 "$PID" 2>/dev/null || fail "tintaro ended before its window opened"
  sleep 0.1
done
[ -n "$WID" ] || fail "no window titled Tintaro"
