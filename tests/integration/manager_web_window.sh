#!/usr/bin/env bash
# The web interface served by the console's window ("enablewebserver" on, "webserverport"
# 8889) in headless Chromium, with two agents in namespaces of their own: 401 without
# credentials, both workstations on /manager, the view of agent1 filled in, and its Lock link
# locks agent1 and no other. Pictures as in manager_web.sh, under manager_web_window/.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib/netns_console_test.sh"

shots="${OSTREL_SHOTS_DIR:-$bin_dir/../test-shots/manager_web_window}"
mkdir -p "$shots"
netns_bridge_lab 1 2
netns_console_home "$work/console"
cp "$bin_dir"/managerindexheader.html "$bin_dir"/managerindexfooter.html \
  "$bin_dir"/managercomputerview.html "$work/console/"
manager() { OSTREL_HOME="$work/console/" OSTREL_PASSWORD=secret "$bin_dir/ostrelmanager" "$@"; }
for i in 1 2; do
  wait_for "manager status 10.77.0.1$i" 20 || fail "agent $i does not answer"
done
mkdir -p "$XDG_CONFIG_HOME/ostrel"
printf '[Software\\Keltrix\\Ostrel Manager\\settings]\r\nenablewebserver=1\r\nwebserverport=8889\r\n' \
  >"$XDG_CONFIG_HOME/ostrel/registry.ini"
start_display 1280x800x24
start_window_manager
start_console_window "$work/console"
names="$XDG_DATA_HOME/Ostrel 3.0/manager-names.txt"
wait_for "grep -qx agent1 '$names' && grep -qx agent2 '$names'" 20 ||
  fail "discovery did not list both agents: $(cat "$names" 2>/dev/null)"

export WEB_BROWSER_PROFILE="$work/chromium" COMPUTERS="agent1 agent2"
# Debian's own Python, which has the packaged Selenium.
timeout 90 /usr/bin/python3 "$here/lib/web_browser.py" http://10.77.0.1:8889 administrator secret \
  agent1 "$shots" >"$work/browser.out" 2>&1 ||
  { cat "$work/browser.out"; tail -30 "$work/manager.out"; fail "the browser test failed"; }

wait_for "manager status 10.77.0.11 >'$work/status1' && grep -q '^status *Locked' '$work/status1'" 20 ||
  fail "agent 1 not locked"
manager status 10.77.0.12 >"$work/status2"
grep -q '^status *Unlocked' "$work/status2" || fail "agent 2 was locked too"
echo "PASS (pictures in $shots)"
