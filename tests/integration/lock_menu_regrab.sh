#!/usr/bin/env bash
# The lock's menu grabs and lets go as it opens and closes, without touching the lock's own
# grabs: a program grabbing in a loop while the menu opens and closes five times never gets the
# keyboard.
set -euo pipefail
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"
probe="$bin_dir/window_probe"

start_display 1024x768x24
start_window_manager
write_settings secret daylight.slf
lock_through_second_start

# The loop outlasts the five rounds (about 3 s).
"$probe" steal 8 >"$work/steal" &
stealer=$!
opened() { log_text | grep -c 'pop1.popup' || true; }
for round in 1 2 3 4 5; do
  xdotool key super
  wait_for "[ \$(opened) -ge $round ]" 10 || fail "menu $round did not open"
  sleep 0.3
  xdotool key Escape
  sleep 0.3
done
kill -0 "$stealer" || fail "the grabbing loop ended before the last menu closed"
wait "$stealer" || fail "the grabbing loop got the keyboard: $(cat "$work/steal")"
"$probe" grabbed || fail "keyboard not held after the menus"
echo "menu opened and closed 5 times; a grabbing loop never got the keyboard"
