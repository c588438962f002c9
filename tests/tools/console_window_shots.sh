#!/usr/bin/env bash
# Pictures of the console's window at 1280x800, one per page, with three agents listed (the
# second locked), written to docs/screenshots/console-*.png. Needs imagemagick's import.
#   tests/tools/console_window_shots.sh BIN_DIR [OUT_DIR]
set -euo pipefail
out_dir="$(cd "$(dirname "$0")/../.." && pwd)/docs/screenshots"
[ -n "${2:-}" ] && out_dir="$2"
integration="$(cd "$(dirname "$0")/../integration" && pwd)"
. "$integration/lib/private_network.sh"
bin_dir="$1"
. "$integration/lib/agent_env.sh"
. "$integration/lib/netns_agents.sh"
netns_work="$work"
trap 'netns_cleanup; cleanup' EXIT
mkdir -p "$out_dir"

netns_bridge_lab 1 2 3
netns_console_home "$work/console"
manager() { OSTREL_HOME="$work/console/" OSTREL_PASSWORD=secret "$bin_dir/ostrelmanager" "$@"; }
for i in 1 2 3; do wait_for "manager status 10.77.0.1$i" 20 || fail "agent $i does not answer"; done
manager lock 10.77.0.12 >/dev/null
wait_for "manager status 10.77.0.12 | grep -q '^status *Locked'" 20 || fail "agent 2 not locked"

mkdir -p "$XDG_CONFIG_HOME/ostrel"
printf '[Software\\Keltrix\\Ostrel Manager\\settings]\r\nlastCol=1\r\nstartip=10.77.0.1\r\nendip=10.77.0.40\r\n' \
  >"$XDG_CONFIG_HOME/ostrel/registry.ini"
start_display 1280x800x24
start_window_manager
OSTREL_HOME="$work/console/" "$bin_dir/ostrelmanager" >"$work/manager.out" 2>&1 &
agent_pids+=($!)
wait_for "xdotool search --name 'Enter your Ostrel password to continue'" 20 || fail "no sign-in"
login=$(xdotool search --name 'Enter your Ostrel password to continue' | head -n1)
xdotool windowactivate --sync "$login" 2>/dev/null || true
import -window root "$out_dir/console-signin.png"
xdotool type --delay 20 secret
xdotool key Return
wait_for "xdotool search --name 'Ostrel Manager v0.48 Beta'" 20 || fail "no main window"
main=$(xdotool search --name 'Ostrel Manager v0.48 Beta' | head -n1)
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool windowsize "$main" 1280 770 windowmove "$main" 0 0
names="$XDG_DATA_HOME/Ostrel 3.0/manager-names.txt"
wait_for "[ \$(wc -l <'$names' 2>/dev/null || echo 0) -ge 3 ]" 20 || fail "discovery"
sleep 1
# The locked row selected, then each page by its tab (screen positions with the window at the
# top left, 1280x770, the log collapsed).
xdotool mousemove 45 69 click 1
sleep 1
for page in network:37 computer:116 options:194 logviewer:274 users:348 rollout:414; do
  xdotool mousemove "${page#*:}" 366 click 1
  sleep 1
  import -window root "$out_dir/console-${page%%:*}.png"
done
echo "pictures in $out_dir"
