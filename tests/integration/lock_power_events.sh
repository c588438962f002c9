#!/usr/bin/env bash
# Suspend and resume announced by logind (python3-dbusmock on a private bus) while the lock screen
# is up are written to the daily log by the lock's own idle detector; after the lock has ended
# they no longer are.
set -euo pipefail
. "$(dirname "$0")/lib/private_network.sh"
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"
start_mocks logind:org.freedesktop.login1
prepare_for_sleep() {
  on_bus "bus.get_object('org.freedesktop.login1', '/org/freedesktop/login1').EmitSignal(
    'org.freedesktop.login1.Manager', 'PrepareForSleep', 'b', [$1],
    dbus_interface='org.freedesktop.DBus.Mock')"
}
daily_lines() { log_text | grep -c -E '\] Power (Suspended|Resumed)' || true; }

start_display 800x600x24
write_settings secret midnight.slf
DBUS_SYSTEM_BUS_ADDRESS="$bus" start_agent -savedebug
wait_for "log_text | grep -q 'Ostrel Ready'" 20 || fail "the lock did not come up"
prepare_for_sleep True
prepare_for_sleep False
wait_for "[ \$(daily_lines) = 2 ]" 10 || fail "no power lines while locked"
log_text | grep -E '\] Power (Suspended|Resumed)' | sed 's/.*\] //' | tr -d '\r' | paste -sd, | grep -qx 'Power Suspended,Power Resumed' ||
  fail "power lines out of order"

wait_for_focus 'Ostrel 3.0' || fail "the lock form has no focus"
xdotool type --delay 15 secret
xdotool key Return
wait_for "log_text | grep -q 'SHUTDOWN: frmMain.CloseMainForm'" 15 || fail "the lock did not end"
prepare_for_sleep True
prepare_for_sleep False
sleep 1
[ "$(daily_lines)" = 2 ] || fail "power lines after the lock ended"

"$bin_dir/ostrel3" /r
wait_for "! kill -0 ${agent_pids[-1]}" 10 || fail "/r did not end the agent"
echo "lock power events: suspend and resume logged while locked, not after"
