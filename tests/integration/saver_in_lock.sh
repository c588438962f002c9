#!/usr/bin/env bash
# The screen-saver catalog and a saver run inside the lock, with Debian's xscreensaver hacks
# installed: a lock started without a catalog builds it from the hacks' descriptions, its
# ScreenSavers menu lists them, the item picked runs that hack as the agent's child drawing into
# a window of the lock, the keyboard stays held meanwhile, and a key or a pointer movement ends
# the saver with the lock still up (the key typed no character into the password box).
set -euo pipefail
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"
probe="$bin_dir/window_probe"
hacks=/usr/libexec/xscreensaver
[ -x "$hacks/abstractile" ] || fail "needs the xscreensaver-data package"

start_display 1024x768x24
start_window_manager
# A password box alone: a key that reached it would stay in it.
printf '[Layout]\r\nTitle=Saver\r\n[EXITPASSWORDBOX]\r\nleft=10\r\ntop=80\r\nwidth=200\r\nheight=30\r\n' \
  >"$work/prog/layouts/slf/password_only.slf"
write_settings secret password_only.slf
start_agent -tray -savedebug
agent=${agent_pids[-1]}
wait_for "log_text | grep -q 'runtray=true'" 15 || fail "agent did not start"
"$bin_dir/ostrel3"
wait_for "log_text | grep -q 'Ostrel Ready'" 30 || fail "lock start-up did not finish"

catalog="$work/prog/screensavers.dat"
[ -f "$catalog" ] || fail "no catalog after the lock started"
head -n1 "$catalog" | grep -q $'^\[ScreenSavers\]\r$' || fail "catalog header: $(head -n1 "$catalog")"
grep -q $'^Abstractile=/usr/libexec/xscreensaver/abstractile\r$' "$catalog" || fail "abstractile not listed"
described=0
for xml in /usr/share/xscreensaver/config/*.xml; do
  name=$(basename "$xml" .xml)
  [ -x "$hacks/$name" ] && described=$((described + 1))
done
listed=$(($(wc -l <"$catalog") - 1))
[ "$listed" -eq "$described" ] || fail "catalog lists $listed savers, $described hacks are installed"
log_text | grep -q 'ScreenSaversIntoMenu' || fail "menu not filled"

hack_running() { pgrep -P "$agent" -f "$hacks/abstractile -window-id" >/dev/null; }
menus_opened() { log_text | grep -c 'end pop1.popup' || true; }
pick_first_saver() {
  local before; before=$(menus_opened)
  xdotool key super
  wait_for "[ \$(menus_opened) -gt $before ]" 10 || fail "menu did not open"
  # Change Away Message, (No Messages is disabled), ScreenSavers: its first item is Abstractile.
  xdotool key Down Down Right Return
  wait_for hack_running 10 || fail "the picked saver did not start: $(log_text | grep 'screensaver:' | tail -1)"
}

pick_first_saver
log_text | grep -q "screensaver: $hacks/abstractile" || fail "no trace of the picked saver"
lock=$(lock_window)
id=$(pgrep -P "$agent" -a | sed -n 's/.*-window-id \(0x[0-9a-f]*\).*/\1/p' | head -n1)
xwininfo -id "$id" | grep -q IsViewable || fail "the saver's window is not shown"
xwininfo -children -id "$lock" | grep -q "$id" || fail "the saver's window is not the lock's child"
sleep 1
"$probe" grabbed || fail "keyboard not held while the saver runs"

xdotool key a
wait_for "! hack_running" 5 || fail "a key did not end the saver"
[ "$(lock_window)" = "$lock" ] || fail "the lock form went with the saver"
"$probe" grabbed || fail "keyboard not held after the saver ended"

pick_first_saver
xdotool mousemove_relative 40 40
wait_for "! hack_running" 5 || fail "moving the pointer did not end the saver"
"$probe" grabbed || fail "keyboard not held after the saver ended"

# The key that woke the screen typed nothing: the password alone ends the session.
sleep 0.3
xdotool type --delay 15 secret
xdotool key Return
wait_for "log_text | grep -q 'Ostrel Shutdown'" 10 || fail "the password did not end the session"
echo "catalog of $listed hacks built; the saver ran inside the lock and a key and the pointer ended it"
