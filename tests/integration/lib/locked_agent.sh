# The lock-hardening tests: an agent locked from its start under a window manager (openbox), with
# the master password "secret" and the single-user SLF layout. Source it after agent_env.sh; it
# defines probe, state, start_locked_agent and type_password.

probe="$bin_dir/window_probe"
state="$work/data/Ostrel 3.0/locked.ini"
start_display 1024x768x24
start_window_manager
write_settings secret daylight.slf

# Starts `ostrel3 -savedebug` with any further arguments (its pid in `agent`) and waits until
# the session is locked with the keyboard held and the password box focused.
start_locked_agent() {
  start_agent -savedebug "$@"
  agent=${agent_pids[-1]}
  wait_for "log_text | grep -q 'Ostrel Ready'" 20 || fail "lock start-up did not finish"
  wait_for "'$probe' grabbed" 5 || fail "the lock does not hold the keyboard"
  xdotool key Tab  # from the user-name box to the password box
}

# Types the text into the focused box and presses Enter.
type_password() {
  xdotool type --delay 0 "$1"
  xdotool key Return
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }
