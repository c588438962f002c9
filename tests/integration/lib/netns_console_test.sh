# The start of a console test with real hosts in network namespaces: the script runs again in a
# private network namespace of its own, then has the agent environment (agent_env.sh) and the
# namespace helpers (netns_agents.sh), with `netns_work` set and both cleaned up on exit. Source
# it first thing, with the bin folder as the script's first argument.
. "$(dirname "${BASH_SOURCE[0]}")/private_network.sh"
bin_dir="$1"
. "$(dirname "${BASH_SOURCE[0]}")/agent_env.sh"
. "$(dirname "${BASH_SOURCE[0]}")/netns_agents.sh"
netns_work="$work"
trap 'netns_cleanup; cleanup' EXIT

# Starts the console's window with the program folder FOLDER (its userlist.dat) and signs in as
# "administrator" with the password "secret"; returns once the main window is up. Its output
# goes to $work/manager.out. Needs the display and the window manager.
start_console_window() {
  OSTREL_HOME="$1/" "$bin_dir/ostrelmanager" >"$work/manager.out" 2>&1 &
  agent_pids+=($!)
  wait_for "xdotool search --name 'Enter your Ostrel password to continue'" 20 ||
    fail "no sign-in dialog: $(cat "$work/manager.out")"
  local login
  login=$(xdotool search --name 'Enter your Ostrel password to continue' | head -n1)
  xdotool windowactivate --sync "$login" 2>/dev/null || true
  wait_for "xdotool getwindowfocus | grep -qx $login" 10 || fail "sign-in dialog not focused"
  xdotool type --delay 20 secret
  xdotool key Return
  wait_for "xdotool search --name 'Ostrel Manager v0.48 Beta'" 20 ||
    fail "no main window: $(cat "$work/manager.out")"
}
