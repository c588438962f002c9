#!/usr/bin/env bash
# Keys another program sends to the lock with XSendEvent (xdotool uses XTEST for the window with
# the focus, so the window probe sends them) type nothing into
# its password box: the lock logs once that it ignored them, and the password then typed on the
# keyboard (XTEST) alone ends the lock.
set -euo pipefail
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"

start_display 1024x768x24
write_settings secret daylight.slf
start_agent -savedebug
wait_for '[ -n "$(lock_window)" ]' 20 || fail "no lock form"
wait_for "log_text | grep -q 'Ostrel Ready'" 20 || fail "lock start-up did not finish"
wait_for_focus 'Ostrel 3.0' || fail "the lock form does not have the keyboard"

xdotool key Tab  # from the user-name box to the password box
"$bin_dir/window_probe" send "Ostrel 3.0" xyz || fail "the keys could not be sent"
wait_for "log_text | grep -q 'Keys or clicks sent by another program ignored while locked'" 10 ||
  fail "the keys sent by another program were not ignored"
xdotool type --delay 15 secret
xdotool key Return
wait_for "log_text | grep -q 'Ostrel Shutdown'" 10 ||
  fail "the password typed on the keyboard did not end the lock (the box took the keys sent)"
log_text | grep -q 'Incorrect password' && fail "the box took the keys another program sent"
[ "$(log_text | grep -c 'Keys or clicks sent by another program ignored while locked')" = 1 ] ||
  fail "more than one log line for one program's keys"
echo "keys sent by another program were ignored; the keyboard's password ended the lock"
