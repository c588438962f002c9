#!/usr/bin/env bash
# The HTML lock page (bluegeneric.html) in the embedded browser under Xvfb, in a private network
# namespace: the page shows, a wrong password typed into the page's own form comes back as the
# refusal box and the page again, a note shows as "1 Message" in the page, the page comes back
# within about 2 s of a save of the layout file, and a link to /logs asks for the permission
# instead of leading anywhere; a mini-browser link ending in "#" opens in the page, and so does an
# address typed after Ctrl+G.
set -euo pipefail
. "$(dirname "$0")/lib/private_network.sh"
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"

start_display 1024x768x24
start_window_manager
write_settings secret bluegeneric.html $'[Advanced]\r\nScanForLayoutChanges=1\r\n'
layout="$work/prog/layouts/html/bluegeneric.html"
copy="$work/prog/layouts/html/~bluegeneric.html"
# One of the lock's own boxes (titled "Ostrel ...") has the keyboard, not the lock form.
box_focused() { local title; title=$(focused_title); [ "$title" != "Ostrel 3.0" ] && [[ "$title" == Ostrel* ]]; }
page_colour() { "$bin_dir/screen_shot" colour 20 20; }

# The mini-browser (the bar's web view) links to a page for the lock screen with a trailing "#".
printf '<html><body style="margin:0;background:#800000"><a href="http://example.invalid/logs" style="display:block;height:100vh">logs</a></body></html>' \
  >"$work/prog/layouts/html/links.html"
printf '<html><body style="margin:0"><a href="file://%s/prog/layouts/html/links.html#" style="display:block;height:100vh">open</a></body></html>' \
  "$work" >"$work/prog/minibrowser.html"

start_agent -savedebug
wait_for '[ -n "$(lock_window)" ]' 20 || fail "no lock form"
wait_for "log_text | grep -q 'Ostrel Ready'" 20 || fail "lock start-up did not finish"
wait_for "[ -f '$copy' ]" 10 || fail "no substituted copy of the layout"
grep -q '%TIME%\|%COMPUTERNAME%' "$copy" && fail "tags left in the copy"
grep -q '0 Messages' "$copy" || fail "the copy does not count 0 Messages"
# The page's dark blue, not the lock form's black, in the top left corner.
wait_for '[ "$(page_colour)" != "#000000" ]' 30 || fail "the page did not paint: $(page_colour)"
[ -n "${OSTREL_SHOT:-}" ] && "$bin_dir/screen_shot" "$OSTREL_SHOT"

# The page focuses its password box once loaded; F2 there is the Layouts menu's empty command,
# not the options; the form goes to 127.0.0.1:8777/unlock.
sleep 1
xdotool key F2
sleep 1
log_text | grep -q 'Options1click' && fail "F2 in the page opened the options"
xdotool type --delay 20 wrongpw
xdotool key Return
wait_for "log_text | grep -q 'Unsuccessful Shutdown attempt by remote address 127.0.0.1'" 10 ||
  fail "the page's form did not reach the unlock path"
wait_for "log_text | grep -q 'Security Event: Incorrect username/password entered'" 10 ||
  fail "no refusal reported"
wait_for box_focused 10 ||
  fail "no refusal box (focus: $(focused_title); windows: $(xdotool search --onlyvisible --name '^Ostrel$' | wc -l))"
xdotool key Return
wait_for "log_text | grep -q 'F5 Refresh'" 10 || fail "the page did not come back after the refusal"

# A note left from the network: the page counts it.
curl -s "http://127.0.0.1:8777/remotemessage?s_username=&s_password=secret&mfrom=Ann&msubject=Hi&mbody=Back+soon" >/dev/null
wait_for "grep -q '1 Message<' '$copy'" 10 || fail "the page does not count 1 Message: $(grep -o '[0-9]* Messages*' "$copy")"

# The layout saved while locked: the page is substituted and shown anew.
sleep 1
sed -i 's/Leave a message/Leave a note/' "$layout"
saved=$SECONDS
wait_for "log_text | grep -q 'layout file changed'" 5 || fail "the saved layout was not noticed"
[ $((SECONDS - saved)) -le 3 ] || fail "the saved layout took $((SECONDS - saved)) s to show"
wait_for "grep -q 'Leave a note' '$copy'" 5 || fail "the saved layout was not shown again"
sleep 2

# A mini-browser link ending in "#" opens in the lock page; there a link to /logs is a command,
# not a page.
xdotool mousemove 600 725 click 1
wait_for '[ "$(page_colour)" = "#800000" ]' 10 || fail "the mini-browser's link did not open in the page: $(page_colour)"
sleep 1
xdotool mousemove 300 300 click 1
wait_for "log_text | grep -q 'frmUnlock.Create'" 10 || fail "the /logs link did not ask for the permission"
wait_for_focus "Unlock Ostrel" || fail "the permission box has not the keyboard"
xdotool key Escape

# Ctrl+G takes an address for the page (one of the layout's folder).
printf '<html><body style="background:#008000"></body></html>' >"$work/prog/layouts/html/green.html"
wait_for '[[ "$(focused_title)" != "Unlock Ostrel"* ]]' 10 || fail "the permission box stayed"
xdotool key ctrl+g
wait_for box_focused 10 || fail "no address box for Ctrl+G"
xdotool type --delay 10 "file://$work/prog/layouts/html/green.html"
xdotool key Return
wait_for '[ "$(page_colour)" = "#008000" ]' 10 || fail "the address typed after Ctrl+G did not open: $(page_colour)"

echo "html lock page showed, refused, counted and followed its command link"
