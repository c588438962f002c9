#!/usr/bin/env bash
# The console's window against two real agents, each in its own network namespace: the sign-in
# admits the console's account, discovery lists both agents, Lock Computer from the list's
# context menu locks the chosen one and its row shows the locked icon within one refresh.
set -euo pipefail
. "$(dirname "$0")/lib/netns_console_test.sh"

netns_bridge_lab 1 2
netns_console_home "$work/console"
manager() { OSTREL_HOME="$work/console/" OSTREL_PASSWORD=secret "$bin_dir/ostrelmanager" "$@"; }
for i in 1 2; do
  wait_for "manager status 10.77.0.1$i" 20 || fail "agent $i does not answer"
done

# Sorted by name (column 1, ascending): agent1 is the first row, agent2 the second. A refresh
# every 2 s.
mkdir -p "$XDG_CONFIG_HOME/ostrel"
printf '[Software\\Keltrix\\Ostrel Manager\\settings]\r\nrefreshtime=2000\r\nlastCol=1\r\n' \
  >"$XDG_CONFIG_HOME/ostrel/registry.ini"
start_display 1280x800x24
start_window_manager

# The colours of the state icons (the locked square, the unlocked disc).
locked_pixels() { "$bin_dir/window_probe" colour 200 40 40; }
unlocked_pixels() { "$bin_dir/window_probe" colour 40 150 60; }

start_console_window "$work/console"

names="$XDG_DATA_HOME/Ostrel 3.0/manager-names.txt"
wait_for "grep -qx agent1 '$names' && grep -qx agent2 '$names'" 20 ||
  fail "discovery did not list both agents: $(cat "$names" 2>/dev/null)"
wait_for '[ "$(unlocked_pixels)" -gt 0 ]' 10 || fail "no unlocked icon shown"
[ "$(locked_pixels)" -eq 0 ] || fail "a locked icon before any lock"

# The second row, then Lock Computer, the fifth item of its context menu.
main=$(xdotool search --name 'Ostrel Manager v0.48 Beta' | head -n1)
xdotool windowactivate --sync "$main" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + 300)) $((Y + 300)) click 1
xdotool key ctrl+Home Down
sleep 0.5
xdotool key Menu
sleep 0.5
xdotool key Down Down Down Down Down Return

wait_for "manager status 10.77.0.12 | grep -q '^status *Locked'" 20 || fail "agent 2 not locked"
manager status 10.77.0.11 | grep -q '^status *Unlocked' || fail "agent 1 locked as well"
# Within one refresh (2 s), and the command's own refresh before it.
wait_for '[ "$(locked_pixels)" -gt 0 ]' 5 || fail "the row of agent 2 does not show the locked icon"
[ "$(unlocked_pixels)" -gt 0 ] || fail "the row of agent 1 lost its unlocked icon"
echo "window: both agents listed, agent 2 locked from the list, its row shows it"
