#!/usr/bin/env bash
# A flood of keys into the lock's password box costs little and delays nothing: after 3,000
# keys the right password still ends the session within a second.
set -euo pipefail
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"
. "$(dirname "$0")/lib/locked_agent.sh"

start_locked_agent
head -c 20000 /dev/urandom | tr -dc 'a-z0-9' | head -c 3000 >"$work/flood.txt"
cpu_before=$(awk '{print $14 + $15}' "/proc/$agent/stat")
xdotool type --delay 0 --file "$work/flood.txt"
xdotool key Return  # the wrong password empties the box
type_password secret
typed=$(now_ms)
wait_for "log_text | grep -q 'Ostrel Shutdown'" 30 || fail "the right password did not end the session"
elapsed=$(($(now_ms) - typed))
cpu=$((($(awk '{print $14 + $15}' "/proc/$agent/stat") - cpu_before) * 1000 / $(getconf CLK_TCK)))
echo "3,000 keys: the right password ended the session $elapsed ms after it was typed; agent CPU $cpu ms"
[ "$elapsed" -le 1000 ] || fail "the right password took $elapsed ms after the flood"
wait_for "[ ! -f '$state' ]" || fail "locked state still recorded after the session"
