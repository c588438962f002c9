#!/usr/bin/env bash
# A busy port is said plainly: with TCP and UDP 8777 held by another program, the agent started
# without switches writes a line naming each port and the reason to the daily log, and locks.
# Each port is opened at its step of the start: TCP before the hot key, UDP after the timers.
set -euo pipefail
. "$(dirname "$0")/lib/private_network.sh"
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"

ip link set lo up
hold_port_8777 0.0.0.0

start_display 1024x768x24
write_settings secret daylight.slf
start_agent -savedebug
for protocol in TCP UDP; do
  wait_for "log_text | grep -q '] Remote control: cannot open $protocol port 8777: The bound address is already in use'" 10 ||
    fail "no line for the busy $protocol port"
done
wait_for '[ -n "$(lock_window)" ]' 10 || fail "no lock after the busy ports"
# The first line of $2 holding $1.
line_of() { grep -n -m1 -F -- "$1" "$2" | cut -d: -f1; }
daily=$(echo "$work"/data/Ostrel\ 3.0/Logs/*.txt)
console="$work/data/Ostrel 3.0/ostrel3_debug.txt"
tcp_line='cannot open TCP port 8777'
udp_line='cannot open UDP port 8777'
(($(line_of "$tcp_line" "$console") < $(line_of 'Setting hot key...' "$console"))) ||
  fail "TCP 8777 not opened before the hot key: $(cat "$console")"
(($(line_of '*runtray=false, enabling timer1' "$daily") < $(line_of "$udp_line" "$daily"))) ||
  fail "UDP 8777 not opened after the timers"
kill -0 "${agent_pids[1]}" || fail "the agent ended"
echo "busy TCP and UDP 8777 were logged; the agent locked all the same"
