#!/usr/bin/env bash
# F1 on a locked SLF screen under Xvfb: the help permission refused is a security event and shows
# nothing; granted, the lock screen's browser shows the user's manual (its white page over the
# dark layout).
set -euo pipefail
. "$(dirname "$0")/lib/private_network.sh"
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"

start_display 1024x768x24
hash=$(printf %s secret | sha1sum | cut -d' ' -f1)
# Help needs the administrator's password (the default lets every user read it).
printf '[Security]\r\npasswordHash=%s\r\nUserAccessHelp=0\r\n[General]\r\nLayoutMode=0\r\nLayoutFile=layouts/slf/midnight.slf\r\n' \
  "$hash" >"$work/prog/settings.ini"
cp -r "$bin_dir/htmlhelp" "$bin_dir/doc" "$work/prog/"
corner_colour() { "$bin_dir/screen_shot" colour 20 20; }
prompts() { log_text | grep -c 'frmUnlock.Create' || true; }

start_agent -savedebug
wait_for '[ -n "$(lock_window)" ]' 20 || fail "no lock form"
wait_for "log_text | grep -q 'Ostrel Ready'" 20 || fail "lock start-up did not finish"
wait_for_focus 'Ostrel 3.0' || fail "the lock form has no focus"

xdotool key F1
wait_for_focus 'Unlock Ostrel' || fail "F1 on a locked screen asked no permission"
xdotool key Escape
wait_for "log_text | grep -q 'Security Event: Bad credentials to view help file.'" 5 ||
  fail "the refusal is no security event"
log_text | grep -q 'htmlhelp/index.html' && fail "the refused help was shown"

seen=$(prompts)
wait_for_focus 'Ostrel 3.0' || fail "the lock form did not get the keyboard back"
xdotool key F1
wait_for "[ \$(prompts) -gt $seen ]" 5 || fail "the second F1 asked no permission"
wait_for_focus 'Unlock Ostrel' || fail "the permission box has no focus"
xdotool type --delay 15 secret
xdotool key Return
wait_for "log_text | grep -q 'navigating to url: file://.*htmlhelp/index.html'" 5 ||
  fail "the manual was not opened"
wait_for '[ "$(corner_colour)" = "#ffffff" ]' 30 || fail "the manual did not paint: $(corner_colour)"
[ -n "${OSTREL_SHOT:-}" ] && sleep 2 && "$bin_dir/screen_shot" "$OSTREL_SHOT"

"$bin_dir/ostrel3" /r
wait_for "! kill -0 ${agent_pids[-1]}" 10 || fail "/r did not end the agent"
echo "lock help: F1 asks the help permission, refused logged, granted shows the manual"
