#!/usr/bin/env bash
# The tray controller's hot key on a desktop without a notification area: it locks once, however
# often it is pressed, and again after the session returns to the tray; an agent that finds the
# combination taken stays without it; a display change while locked refits the lock form.
set -euo pipefail
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"
. "$(dirname "$0")/lib/tray_agent.sh"

start_display 1024x768x24
tray_settings 0
start_tray_agent
[ "$(count 'started by')" = 0 ] || fail "-tray locked at start"
# A second agent of another session on the same display finds the combination taken: it stays
# unregistered there, without a message, and the key goes to the first agent only.
mkdir -p "$work/run2" && chmod 700 "$work/run2"
other_log() { cat "$work"/data2/Ostrel\ 3.0/Logs/*.txt 2>/dev/null; }
XDG_RUNTIME_DIR="$work/run2" XDG_DATA_HOME="$work/data2" start_agent -tray -savedebug
other=${agent_pids[-1]}
wait_for "other_log | grep -q 'hot key 0 not registered'" 15 || fail "the taken hot key registered"
xdotool key ctrl+alt+s
wait_for "[ -n \"\$(lock_window)\" ]" || fail "the hot key did not lock"
wait_for "log_text | grep -q 'Ostrel 3.0 started by $user (Hotkey)'" || fail "no hot-key start line"
windows=$(xdotool search --name '^Ostrel 3\.0$' | wc -l)
xdotool key ctrl+alt+s
sleep 0.5
xdotool key ctrl+alt+s
sleep 1
[ "$(count 'started by')" = 1 ] || fail "the hot key started a second lock"
[ "$(xdotool search --name '^Ostrel 3\.0$' | wc -l)" = "$windows" ] || fail "a second lock form"

other_log | grep -q 'started by' && fail "the agent without the hot key locked"
XDG_RUNTIME_DIR="$work/run2" "$bin_dir/ostrel3" /r
wait_for "! kill -0 $other" 10 || fail "/r did not end the second agent"

# A display change while locked: the lock form covers the new screen.
xrandr --newmode small 0 800 0 0 0 600 0 0 0 && xrandr --addmode screen small &&
  xrandr --output screen --mode small || fail "xrandr could not change the screen"
wait_for "log_text | grep -q 'Display Changed.'" || fail "no display change seen"
wait_for "xdotool getwindowgeometry \$(lock_window) | grep -q 'Geometry: 800x600'" ||
  fail "lock form does not follow the display: $(xdotool getwindowgeometry "$(lock_window)")"

# The end of the session returns to the tray: the balloon again, and the hot key works again.
unlock
wait_for "[ \$(console_count '$ready_text') -ge 2 ]" || fail "no return to the tray"
kill -0 "$agent" || fail "the agent ended instead of returning to the tray"
xdotool key ctrl+alt+s
wait_for "[ \$(count 'started by $user (Hotkey)') -ge 2 ]" || fail "the hot key did not lock again"
unlock
"$bin_dir/ostrel3" /r
wait_for "! kill -0 $agent" 10 || fail "/r did not end the agent"

echo "tray hot key: locks once, not for the agent without it, again after the session;" \
  "the lock form follows a display change"
