#!/usr/bin/env bash
# A start that never waits on the network. A workstation whose host name resolves nowhere and
# whose name server is out of reach (the default route leads into a namespace that drops what it
# is sent, so a name lookup hangs): the agent, started without switches, covers the screen with
# its lock and answers on TCP 8777 without waiting for a lookup, its interface's address in the
# status. A lookup that waits costs the resolver's time-out, 5 s; a start that does not takes well
# under 2 s on a quiet machine, but a machine loaded with parallel builds and tests can stretch it
# past 2 s, so the limits sit between the two.
set -euo pipefail
. "$(dirname "$0")/lib/private_network.sh"
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"
. "$(dirname "$0")/lib/netns_agents.sh"
netns_work="$work"
trap 'netns_cleanup; cleanup' EXIT
probe="$bin_dir/window_probe"

ip link set lo up
netns_add_host "ostrel$$-sink" vsink 10.78.0.1/24
ip addr add 10.78.0.2/24 dev vsink
ip route add default via 10.78.0.1
set +e
(netns_exec_host "" ws-1 timeout 2 getent ahosts ws-1 >/dev/null); status=$?
set -e
[ $status -eq 124 ] || fail "a name lookup does not hang here (getent ended with $status)"

start_display 1024x768x24
write_settings secret daylight.slf
covered() {
  "$probe" covered || return 1
  local window; window=$(lock_window)
  [ -n "$window" ] && xdotool getwindowgeometry "$window" | grep -q 'Geometry: 1024x768'
}
status_reply() {
  timeout 1 bash -c 'exec 3<>/dev/tcp/127.0.0.1/8777 &&
    printf "GET /query?s_password=secret HTTP/1.0\r\n\r\n" >&3 && cat <&3'
}
since() { echo $(( ($(date +%s%N) - $1) / 1000000 )); }

start=$(date +%s%N)
netns_exec_host "" ws-1 "$bin_dir/ostrel3" >>"$work/agent.out" 2>&1 &
agent_pids+=($!)
wait_for covered 30 || fail "the screen was not covered"
covered_ms=$(since "$start")
wait_for "status_reply | grep -q '^HTTP/1.1 200 '" 30 || fail "8777 does not answer"
answered_ms=$(since "$start")
echo "start to covered screen: $covered_ms ms, to an answer on 8777: $answered_ms ms"
[ "$covered_ms" -le 4000 ] || fail "the screen was covered only after $covered_ms ms"
[ "$answered_ms" -le 4500 ] || fail "8777 answered only after $answered_ms ms"
status_reply >"$work/status"
grep -q '<computername>ws-1</computername>' "$work/status" &&
  grep -q '<internalip>10.78.0.2</internalip>' "$work/status" || { cat "$work/status"; fail "status"; }
echo "an agent whose names do not resolve locked and answered without waiting on the network"
