#!/usr/bin/env bash
# A master fills its deployment folder from the lock form (F3); a second workstation, with a home
# of its own, runs the update.sh found there: its agent ends, the folder is copied over its
# program, and it starts again with the master's layout and settings, imported once.
set -euo pipefail
. "$(dirname "$0")/lib/private_network.sh"
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"

cp "$bin_dir/ostrel3" "$work/prog/"
write_settings secret midnight.slf \
  "[Deployment]"$'\r\n'"DeployFolder=$work/deploy/"$'\r\n'"UpdateSource=$work/deploy/"$'\r\n'
start_display 1024x768x24
start_agent -savedebug
master=${agent_pids[-1]}
wait_for '[ -n "$(lock_window)" ]' 15 || fail "the master did not lock"
wait_for "log_text | grep -q 'Ostrel Ready'" 20 || fail "lock start-up did not finish"
xdotool key F3
wait_for "log_text | grep -q 'frmUnlock.Create'" 10 || fail "F3 did not ask for the permission"
wait_for_focus 'Unlock Ostrel' || fail "the password dialog did not take the keyboard"
xdotool type --delay 15 secret
xdotool key Return
wait_for "[ -f '$work/deploy/update.sh' ]" 15 || fail "no update.sh in the deployment folder"
wait_for "xdotool search --name '^Pre-Deployment$' >/dev/null" 10 || fail "no Pre-Deployment message"
[ -f "$work/deploy/layouts/slf/midnight.slf" ] || fail "layouts not deployed"
grep -q 'importINI=1' "$work/deploy/settings.ini" || fail "deployed settings not marked for import"
kill "$master"

# The second workstation: its own home, runtime folder and program folder, another layout.
b="$work/b"
mkdir -p "$b/prog" "$b/data" "$b/config" "$b/run"
chmod 700 "$b/run"
cp -r "$bin_dir/layouts" "$b/prog/"
cp "$bin_dir/ostrel3" "$b/prog/"
printf '[Security]\r\npasswordHash=%s\r\n[General]\r\nLayoutMode=0\r\nLayoutFile=layouts/slf/daylight.slf\r\n' \
  "$(printf %s other | sha1sum | cut -d' ' -f1)" >"$b/prog/settings.ini"
cp "$work/deploy/update.sh" "$b/prog/"
as_b() {
  HOME="$b" OSTREL_HOME="$b/prog/" XDG_DATA_HOME="$b/data" XDG_CONFIG_HOME="$b/config" \
    XDG_RUNTIME_DIR="$b/run" "$@"
}
as_b "$b/prog/ostrel3" -tray -savedebug >>"$work/agent_b.out" 2>&1 &
first=$!
agent_pids+=($first)
wait_for "[ -S '$b/run/ostrel3.socket' ]" 15 || fail "the second agent did not start"
as_b sh "$b/prog/update.sh" >"$work/update.out" 2>&1 || fail "update.sh failed: $(cat "$work/update.out")"
wait_for "! kill -0 $first" 10 || fail "update.sh left the old agent running"
wait_for "[ -S '$b/run/ostrel3.socket' ]" 15 || fail "the second agent did not start again"
restarted=$(pgrep -f "^$b/prog/ostrel3" | head -n1)
[ -n "$restarted" ] && agent_pids+=($restarted)
cmp -s "$b/prog/layouts/slf/midnight.slf" "$work/deploy/layouts/slf/midnight.slf" ||
  fail "the layout was not copied"
wait_for "grep -q 'midnight.slf' '$b/config/ostrel/registry.ini'" 10 ||
  fail "the deployed settings were not imported: $(cat "$b/config/ostrel/registry.ini" 2>/dev/null)"
[ ! -e "$b/prog/settings.ini" ] || fail "settings.ini was kept after its one-time import"
grep -q 'Process Complete. Running Ostrel.' "$work/update.out" || fail "$(cat "$work/update.out")"
echo "deployment: F3 fills the folder, update.sh restarts a second agent with its settings"
