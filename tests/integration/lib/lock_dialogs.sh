# The lock's own dialogs under the window manager named in $wm (source it after setting bin_dir
# and wm): each one shows on top of the lock, with its own pixels on the screen, and takes what is
# typed, also once an error box over it has closed; the right password with a note waiting shows
# the message reader above the lock, which goes when the reader closes. Then a first start
# without a master password: its dialog takes typing again after the "do not match" box.
# Its own network namespace: the first start's default layout posts to 127.0.0.1:8777, which must
# be this agent's.
. "$(dirname "$0")/lib/private_network.sh"
. "$(dirname "$0")/lib/agent_env.sh"

probe="$bin_dir/window_probe"
# The dialogs' background, which no part of the lock's layout shows where it is sampled.
dialog_colour='#efefef'
start_display 1280x1024x24
start_window_manager "$wm"
# No screen saver over the lock while the test goes on.
write_settings secret daylight.slf $'[ScreenSavers]\r\nloadSaverOnStartup=0\r\n'

dialog_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }
# The dialog titled $1 is open, no window lies over it, and the screen shows its background just
# inside one of its corners.
dialog_shows() {
  local id X Y WIDTH HEIGHT SCREEN WINDOW x y
  id=$(dialog_window "$1")
  [ -n "$id" ] && "$probe" ontop "$id" >/dev/null || return 1
  eval "$(xdotool getwindowgeometry --shell "$id")"
  for x in $((X + 3)) $((X + WIDTH - 4)); do
    for y in $((Y + 3)) $((Y + HEIGHT - 4)); do
      [ "$("$bin_dir/screen_shot" colour $x $y)" = "$dialog_colour" ] && return 0
    done
  done
  return 1
}
# Waits for the dialog titled $1 to show on top with the keyboard; $2 says which dialog it is.
expect_dialog() {
  wait_for "dialog_shows '$1'" 10 ||
    fail "$2 does not show above the lock ($("$probe" ontop "$(dialog_window "$1")"))"
  wait_for_focus "$1" || fail "$2 does not have the keyboard (focus: $(focused_title))"
}

start_agent -savedebug
wait_for "log_text | grep -q 'Ostrel Ready'" 20 || fail "lock start-up did not finish"
wait_for "'$probe' grabbed" 5 || fail "the lock does not hold the keyboard"

# The password prompt, the refusal box over it, and the prompt again once the box is closed.
xdotool key ctrl+a
expect_dialog 'Unlock Ostrel' "the password prompt"
xdotool type --delay 15 wrong
xdotool key Return
expect_dialog Error "the refusal box"
xdotool key Return
expect_dialog 'Unlock Ostrel' "the password prompt after the refusal box"
xdotool type --delay 15 secret
xdotool key Return
expect_dialog 'Away Message' "the away-message picker"
xdotool type --delay 15 'At lunch'
xdotool key alt+o
wait_for "log_text | grep -q 'AwayMessage: .*At lunch'" || fail "the picker did not take the typed message"
wait_for '[ -z "$(dialog_window "Away Message")" ]' || fail "the picker stayed open"

# A visitor's note through the layout's "Leave a message" button.
xdotool mousemove 175 461 click 1
expect_dialog 'Leave a Secure Note' "the note form"
xdotool type --delay 15 Visitor
xdotool key alt+m
xdotool type --delay 15 'Back at three'
xdotool key alt+l
wait_for "log_text | grep -q 'Note left by: Visitor'" || fail "the note was not stored"

# The address box.
xdotool key ctrl+g
expect_dialog Ostrel "the address box"
xdotool type --delay 15 http://127.0.0.1:1/
xdotool key Return
wait_for "log_text | grep -q 'navigating to url: http://127.0.0.1:1/'" || fail "the address box did not take the address"
# The page (white where the layout's background is tinted), then F5 for the layout again.
page_shows() { [ "$("$bin_dir/screen_shot" colour 1200 60)" = "#ffffff" ]; }
wait_for page_shows 20 || fail "the address did not open"
xdotool key F5
wait_for '! page_shows' 10 || fail "F5 did not show the layout again"

# The right password with the note waiting: the reader shows above the lock and closes it.
xdotool mousemove 300 352 click 1  # the password box
xdotool type --delay 15 secret
xdotool key Return
expect_dialog Messages "the message reader at the end"
[ -n "$(lock_window)" ] || fail "the lock went away before the reader"
xdotool key Escape
wait_for '[ -z "$(dialog_window Messages)" ]' || fail "Esc did not close the reader"
wait_for '[ -z "$(lock_window)" ]' || fail "the lock stayed up after the reader closed"
"$bin_dir/ostrel3" /r
wait_for "! kill -0 ${agent_pids[-1]}" 10 || fail "/r did not end the agent"

# A first start: the master password dialog, the mismatch box over it, and typing into the dialog
# again.
rm -f "$work/prog/settings.ini" "$work/prog/userlist.dat"
start_agent -savedebug
wait_for '[ -n "$(dialog_window "Ostrel Master Password")" ]' 30 || fail "no first-run dialog"
expect_dialog 'Ostrel Master Password' "the first-run dialog"
xdotool type --delay 15 n3wpass
xdotool key Tab
xdotool type --delay 15 other
xdotool key Return
expect_dialog Error "the mismatch box"
xdotool key Return
expect_dialog 'Ostrel Master Password' "the first-run dialog after the mismatch box"
xdotool type --delay 15 n3wpass
xdotool key Tab
xdotool type --delay 15 n3wpass
xdotool key Return
wait_for "grep -q '^\[administrator\]' '$work/prog/userlist.dat'" || fail "the first-run dialog took no typing after the mismatch box"
wait_for "log_text | grep -q 'Ostrel Ready'" 10 || fail "the lock did not start after the first password"
echo "each dialog of the lock showed above it under $wm and took typing, also after an error box"
