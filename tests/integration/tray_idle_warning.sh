#!/usr/bin/env bash
# The tray controller's idle watch with lockTime 70: the warning about 10 s after the last input,
# once; input takes it back and the watch starts over.
set -euo pipefail
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"
. "$(dirname "$0")/lib/tray_agent.sh"
warning_text="One minute to lockdown: The computer is idle. Ostrel will automatically activate"

start_display 1024x768x24
tray_settings 70
xdotool mousemove 200 200
idle_from=$SECONDS
start_tray_agent
wait_for "log_text | grep -q 'showing balloon hint...'" 20 || fail "no warning"
elapsed=$((SECONDS - idle_from))
((elapsed >= 9 && elapsed <= 13)) || fail "warning after ${elapsed} s, not about 10 s"
[ "$(console_count "$warning_text")" = 1 ] || fail "no warning balloon line"
sleep 2
[ "$(count 'showing balloon hint')" = 1 ] || fail "the warning came more than once"
[ "$(count 'started by')" = 0 ] || fail "locked before the lock time"
xdotool mousemove 300 300
sleep 2
[ "$(count 'showing balloon hint')" = 1 ] || fail "a warning right after input"

echo "tray idle watch: warning ${elapsed} s into lockTime 70"
