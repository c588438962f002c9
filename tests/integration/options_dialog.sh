#!/usr/bin/env bash
# Options from the lock screen's menu: the administrator's password opens the dialog; the idle
# time and the default away message changed there and taken with OK are in settings.ini, and the
# lock screen, whose away message was left empty, shows the new default once the settings apply.
set -euo pipefail
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"

start_display 1024x768x24
write_settings secret daylight.slf \
  $'[Messages]\r\nPromptForAwayMsg=1\r\nsecsBeforeDefaultMsg=60\r\nDefaultAwayMessage=Old note\r\n'

window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }
# Clicks at X,Y of the options dialog's inside.
click_in_options() {
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$(window_named Options)")"
  xdotool mousemove $((X + $1)) $((Y + $2)) click 1
  sleep 0.2
}
prompts() { log_text | grep -c 'frmUnlock.Create' || true; }
# Waits for the password prompt after the $2 seen before, and answers it.
ask_password() {
  wait_for "[ \$(prompts) -gt $2 ]" 10 || fail "no password prompt for $1"
  wait_for_focus 'Unlock Ostrel' || fail "the password dialog for $1 did not take the keyboard"
  xdotool type --delay 15 secret
  xdotool key Return
}

start_agent -savedebug
wait_for '[ -n "$(window_named "Away Message")" ]' 20 || fail "no away-message picker at start-up"
wait_for_focus 'Away Message' || fail "the picker did not take the keyboard"
for _ in $(seq 10); do xdotool key BackSpace; done
xdotool key alt+o
wait_for "log_text | grep -q 'Ostrel Ready'" 10 || fail "lock start-up did not finish"

# The menu opens upwards from the bar; from the bottom: Unlock & Exit, Unlock Ostrel, Ostrel Logs,
# Options.
sleep 0.5
xdotool key super
wait_for "log_text | grep -q 'pop1.popup'" 10 || fail "no menu"
seen=$(prompts)
xdotool key Up Up Up Up Up Return
wait_for "log_text | grep -q 'Options1click'" 5 || fail "the menu's Options did not run"
ask_password Options "$seen"
wait_for '[ -n "$(window_named Options)" ]' 10 || fail "no options dialog after the password"
[ -n "$(lock_window)" ] || fail "the lock went away under the dialog"
wait_for_focus Options || fail "the options dialog did not take the keyboard"

click_in_options 35 65     # tree: General
click_in_options 428 130   # the idle seconds
xdotool key ctrl+a
xdotool type --delay 15 900
click_in_options 55 135    # tree: Away Message
click_in_options 400 140   # the default away message
xdotool key ctrl+a
xdotool type --delay 15 'Back at three'
click_in_options 665 580   # OK
wait_for "log_text | grep -q 'OK clicked in options'" 5 || fail "OK did not close the dialog"
ini="$work/prog/settings.ini"
grep -q $'^lockTime=900\r$' "$ini" || fail "settings.ini lacks the idle time: $(grep lockTime "$ini")"
grep -q $'^DefaultAwayMessage=Back at three\r$' "$ini" ||
  fail "settings.ini lacks the away message: $(grep DefaultAwayMessage "$ini")"

# The lock screen's away message is what the picker opens with: OK there names it in the log.
sleep 0.5
seen=$(prompts)
xdotool key ctrl+a
ask_password "the away message" "$seen"
wait_for '[ -n "$(window_named "Away Message")" ]' 10 || fail "no picker after the password"
wait_for_focus 'Away Message' || fail "the picker did not take the keyboard"
xdotool key alt+o
wait_for "log_text | grep -q 'AwayMessage: Back at three'" 5 ||
  fail "the lock screen does not show the new away message: $(log_text | grep 'AwayMessage:')"

"$bin_dir/ostrel3" /r
wait_for "! kill -0 ${agent_pids[0]}" 5 || fail "/r did not end the agent"
echo "Options from the lock menu saved the idle time and the away message, and the lock shows it"
