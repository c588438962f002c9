#!/usr/bin/env bash
# An agent started without switches hides the desktop at once behind its early cover; once the
# lock form holds the keyboard only the lock form and its backdrop cover the screen, and the right password typed
# 2 s after the start frees the screen and the keyboard within 1 s.
set -euo pipefail
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"
probe="$bin_dir/window_probe"

start_display 1024x768x24
write_settings secret daylight.slf
started=$(date +%s%N)
start_agent -savedebug
wait_for '"$probe" covered' 10 || fail "screen not covered and grabbed"
wait_for "log_text | grep -q 'Ostrel Ready'" 10 || fail "lock start-up did not finish"
wait_for '[ "$("$probe" covering)" = 2 ]' 2 ||
  fail "$("$probe" covering) windows cover the screen while locked"

sleep "$(awk -v ns=$(( $(date +%s%N) - started )) 'BEGIN { s = 2 - ns / 1e9; print (s > 0 ? s : 0) }')"
xdotool key Tab
xdotool type --delay 15 secret
xdotool key Return
typed=$(date +%s%N)
wait_for '"$probe" uncovered' 5 || fail "screen still covered or keyboard held after the session"
elapsed=$(( ($(date +%s%N) - typed) / 1000000 ))
wait_for "log_text | grep -q 'Ostrel Shutdown'" || fail "right password did not end the session"
[ "$elapsed" -le 1000 ] || fail "screen and keyboard freed only $elapsed ms after the password"
echo "from the right password to a free screen and keyboard: $elapsed ms"
