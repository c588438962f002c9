#!/usr/bin/env bash
# "Unlock Ostrel" from the lock menu unlocks the screen in place; the status panel counts down
# from 59 to 0 and the screen is locked again. F10 (the weather map) on an SLF layout only warns.
set -euo pipefail
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"

start_display 1024x768x24
write_settings secret daylight.slf

start_agent -savedebug
wait_for '[ -n "$(lock_window)" ]' 20 || fail "no lock form"
wait_for "log_text | grep -q 'Ostrel Ready'" 20 || fail "lock start-up did not finish"
sleep 0.5
xdotool key F10
wait_for_focus 'Warning' || fail "F10 on an SLF layout did not warn"
xdotool key Return
wait_for '[[ "$(focused_title)" != Warning* ]]' || fail "the warning did not close"

# The menu opens upwards from the bar; from the bottom: Unlock & Exit, Unlock Ostrel.
xdotool key super
wait_for "log_text | grep -q 'pop1.popup'" 10 || fail "no menu"
xdotool key Up Up Return
wait_for "log_text | grep -q 'frmUnlock.Create'" || fail "Unlock Ostrel did not ask for the password"
wait_for_focus 'Unlock Ostrel' || fail "the permission dialog did not take the keyboard"
xdotool type --delay 15 secret
xdotool key Return
wait_for "log_text | grep -q 'Ostrel Unlocked'" 10 || fail "Unlock Ostrel did not unlock"
unlocked=$SECONDS
wait_for "log_text | grep -q 'Ostrel Locked'" 75 || fail "the countdown did not lock again"
took=$((SECONDS - unlocked))
# Not before the countdown ran out; how long after is the deadline's business above.
[ "$took" -ge 55 ] || fail "locked again after $took s, before the countdown ran out"
[ -n "$(lock_window)" ] || fail "the lock form went"
echo "Unlock Ostrel unlocked the screen and it locked again after $took s"
