#!/usr/bin/env bash
# `ostrelmanager wake`: a computer on the console's network, in a namespace of its own, receives
# the Wake-on-LAN packet at ports 32767 and 9 and the wake-up packet at ports 2050 and 9, each by
# the limited broadcast and by the network's directed broadcast, byte for byte.
set -euo pipefail
. "$(dirname "$0")/lib/netns_console_test.sh"
raw_net="$(dirname "$0")/lib/raw_net.py"
sink_pids=()
trap 'for p in "${sink_pids[@]}"; do kill "$p" 2>/dev/null; done; netns_cleanup; cleanup' EXIT

netns_bridge_lab
ns="ostrel$$-sleeper"
netns_add_host "$ns" veths 10.77.0.11/24
ip link set veths master br0
for port in 32767 9 2050; do
  ip netns exec "$ns" python3 "$raw_net" hexsink 0.0.0.0 "$port" "$work/port$port" &
  sink_pids+=($!)
done
wait_for "[ \$(ip netns exec $ns ss -Hlun | wc -l) -ge 3 ]" 10 || fail "sinks not listening"
netns_console_home "$work/console"

OSTREL_HOME="$work/console/" OSTREL_PASSWORD=secret "$bin_dir/ostrelmanager" wake 00-0C-29-3A-1F-02 \
  >"$work/out" || { cat "$work/out"; fail "wake failed"; }
grep -q "^Wake-on-LAN packet sent to 4 of 4 addresses$" "$work/out" || { cat "$work/out"; fail "wake output"; }
grep -q "^Wake-up packet sent to 4 of 4 addresses$" "$work/out" || { cat "$work/out"; fail "wake output"; }

mac=000c293a1f02
magic="ffffffffffff$(printf "$mac%.0s" $(seq 16))"
wake_on_lan="$magic"
wake_up="${mac}0074${magic}000000000000"
expect() {  # FILE ADDRESS PAYLOAD
  wait_for "grep -qx '$2 $3' '$work/$1'" 10 || { cat "$work/$1" 2>/dev/null; fail "$1: nothing from $2"; }
}
for to in 255.255.255.255 10.77.0.255; do
  expect port32767 "$to" "$wake_on_lan"
  expect port2050 "$to" "$wake_up"
  expect port9 "$to" "$wake_on_lan"
  expect port9 "$to" "$wake_up"
done
[ "$(wc -l <"$work/port9")" -eq 4 ] || { cat "$work/port9"; fail "port 9: not four datagrams"; }
[ "${#wake_on_lan}" -eq 204 ] && [ "${#wake_up}" -eq 232 ] || fail "expected sizes"
echo "wake: both packets at every port, by both broadcasts"
