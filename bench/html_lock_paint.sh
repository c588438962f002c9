#!/usr/bin/env bash
# From the lock hot key (Ctrl+Alt+S) to the first paint of the HTML lock page (bluegeneric.html),
# and the agent's resident memory while that lock is up, under Xvfb:
#   bench/html_lock_paint.sh BIN_DIR [RUNS]     (default 10 runs; prints each and the median)
# One agent in the tray is locked RUNS times, each lock ended with the password typed into the
# page. The time counts from the start of the xdotool that presses the key to the first look at
# which the page's own colour shows in the top left corner; the first run includes the web
# engine's start.
set -euo pipefail
bin_dir="$(cd "$1" && pwd)"
runs="${2:-10}"
. "$(dirname "$0")/../tests/integration/lib/agent_env.sh"
. "$(dirname "$0")/../tests/integration/lib/tray_agent.sh"
start_display 1024x768x24
write_settings secret bluegeneric.html $'[Messages]\r\nPromptForAwayMsg=0\r\n'
# The resident kB of a process and all its descendants (the web engine's helper processes).
tree_rss() {
  local sum child
  sum=$(awk '/VmRSS/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0)
  for child in $(pgrep -P "$1" || true); do sum=$((sum + $(tree_rss "$child"))); done
  echo "$sum"
}
colour="#0f4a97"  # bluegeneric.html at 20, 20
start_tray_agent
times=()
for run in $(seq "$runs"); do
  "$bin_dir/screen_shot" wait 20 20 "$colour" 30 >"$work/painted" &
  waiter=$!
  sleep 0.5  # the waiter is looking
  pressed=$(date +%s%3N)
  xdotool key ctrl+alt+s
  wait "$waiter" ||
    fail "run $run: no paint ($("$bin_dir/screen_shot" colour 20 20), lock window: $(lock_window))"
  ms=$(($(cat "$work/painted") - pressed))
  times+=("$ms")
  sleep 2
  agent=${agent_pids[-1]}
  echo "run $run: ${ms} ms to the page; agent RSS $(awk '/VmRSS/ {print $2}' "/proc/$agent/status") kB, with its web engine processes $(tree_rss "$agent") kB"
  xdotool type --delay 20 secret
  xdotool key Return
  wait_for '[ -z "$(lock_window)" ]' 20 || fail "run $run: the password did not end the lock"
  sleep 1
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "median: ${sorted[$((runs / 2))]} ms of $runs runs (first: ${times[0]} ms)"
