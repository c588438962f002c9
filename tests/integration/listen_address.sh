#!/usr/bin/env bash
# OSTREL_LISTEN_ADDRESS binds the remote control to that one address: with TCP and UDP 8777 of
# 127.0.0.1 held by another program, an agent told to listen on 127.0.0.2 opens both ports there
# and answers, and logs no busy port.
set -euo pipefail
. "$(dirname "$0")/lib/private_network.sh"
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"

ip link set lo up
hold_port_8777 127.0.0.1

start_display 1024x768x24
write_settings secret daylight.slf
OSTREL_LISTEN_ADDRESS=127.0.0.2 start_agent -tray
wait_for "ss -Hltn 'sport = :8777' | grep -q '127.0.0.2:8777'" 15 || fail "TCP 8777 not open on 127.0.0.2"
wait_for "ss -Hlun 'sport = :8777' | grep -q '127.0.0.2:8777'" || fail "UDP 8777 not open on 127.0.0.2"
wait_for "(exec 3<>/dev/tcp/127.0.0.2/8777)" || fail "no connection to 127.0.0.2:8777"
log_text | grep -q 'cannot open' && fail "a busy port with the listen address given"
echo "OSTREL_LISTEN_ADDRESS=127.0.0.2: TCP and UDP 8777 open there beside a holder of 127.0.0.1"
