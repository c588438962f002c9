#!/usr/bin/env bash
# The tray controller's idle watch with lockTime 10: no warning, the lock about 10 s after the
# last input, focused; the idle lock keeps the reason of the lock before it.
set -euo pipefail
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"
. "$(dirname "$0")/lib/tray_agent.sh"

start_display 1024x768x24
tray_settings 10
xdotool mousemove 100 100
start_tray_agent
xdotool key ctrl+alt+s
wait_for "log_text | grep -q 'started by $user (Hotkey)'" || fail "the hot key did not lock"
unlock
idle_from=$SECONDS
wait_for "[ \$(count 'started by $user (Hotkey)') = 2 ]" 20 || fail "no idle lock"
elapsed=$((SECONDS - idle_from))
((elapsed >= 8 && elapsed <= 13)) || fail "idle lock after ${elapsed} s, not about 10 s"
[ "$(count 'showing balloon hint')" = 0 ] || fail "a warning with lockTime 10"
wait_for "log_text | grep -q 'hiding balloon hint. lockdown.'" || fail "no lockdown trace"
wait_for '[ -n "$(lock_window)" ]' || fail "no lock form after idle time"
wait_for "log_text | grep -q 'NextCommand: focus'" || fail "the idle lock was not focused"

echo "tray idle watch: lock ${elapsed} s into lockTime 10"
