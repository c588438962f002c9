#!/usr/bin/env bash
# Under a window manager (openbox): windows are minimised before the lock; while locked, task managers close within TaskMgrScanTime (one
# that ignores the request is ended), windows that come up above the lock go below it, the
# focus comes back to the lock (AutoMinimize on), panels are hidden; after the session panels
# are back and a task manager stays open; panels an earlier lock left hidden come back when the
# agent settles in the tray.
set -euo pipefail
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"
probe="$bin_dir/window_probe"
start_display 1024x768x24
start_window_manager

hash=$(printf %s secret | sha1sum | cut -d' ' -f1)
printf '[Security]\r\npasswordHash=%s\r\nStopTaskMgr=1\r\nTaskMgrScanTime=750\r\nautoHide=1\r\n' \
  "$hash" >"$work/prog/settings.ini"
printf 'MinimizeWindowsBeforeLock=1\r\n' >>"$work/prog/settings.ini"
printf '[General]\r\nLayoutMode=0\r\nLayoutFile=layouts/slf/daylight.slf\r\n' >>"$work/prog/settings.ini"

viewable() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
now_ms() { date +%s%3N; }

open_probe Panel dock
panel=$id
wait_for "viewable $panel" 15 || fail "panel not shown"

start_agent -tray -savedebug
wait_for "log_text | grep -q 'runtray=true'" 15 || fail "agent did not start"
"$bin_dir/ostrel3"
wait_for "log_text | grep -q 'Ostrel Ready'" 10 || fail "lock start-up did not finish"
lock=$(lock_window)
# The window manager sets the property when it has handled the request, a moment later.
wait_for "xprop -root _NET_SHOWING_DESKTOP | grep -q '= 1'" || fail "windows not minimised before the lock"
wait_for "! viewable $panel" 15 || fail "panel not hidden while locked"

for title in "Windows Task Manager" "System Monitor"; do
  open_probe "$title"
  opened=$(now_ms)
  wait_for "! kill -0 $pid" 5 || fail "$title stayed open while locked"
  echo "$title closed after $(( $(now_ms) - opened )) ms (TaskMgrScanTime 750)"
done
log_text | grep -q "did not close" && fail "a task manager that closed was ended"
open_probe "Windows Task Manager" stubborn
wait_for "! kill -0 $pid" 5 || fail "a task manager that ignores the close request stayed"
wait_for "log_text | grep -q 'did not close: process $pid ended'" || fail "the stubborn one was not ended"
wait_for "log_text | grep -q '(TMTimer) Closed taskmanger handle: '" || fail "no closer trace"

open_probe Popup override
wait_for "'$probe' above $id $lock" 2 || fail "override-redirect window stays above the lock"
# The first event of the window's burst names it (its map, or a configure just before the map).
wait_for "log_text | grep -q 'Restack: window $id '" 2 || fail "the window was not seen"
open_probe Above above
wait_for "'$probe' above $id $lock" 2 || fail "window kept above stays above the lock"
xdotool windowactivate "$id"  # it takes the focus, as a program stealing it would
# The lock takes it back at its next restack, or AutoMinimize pushes the window down first.
wait_for "! '$probe' focused $id" 3 || fail "a window took the focus from the lock"
"$probe" grabbed || fail "keyboard not held while locked"

# The lock's own menu stays above it while other windows come and go.
xdotool key super
wait_for "log_text | grep -q 'pop1.popup'" 15 || fail "no menu"
open_probe Later override
wait_for "'$probe' above $id $lock" 2 || fail "window above the lock while its menu is open"
menu=$(xwininfo -root -children | awk '/"Ostrel 3": \("ostrel3"/ {print $1}' | head -n1)
[ -n "$menu" ] || fail "menu window not found"
sleep 1  # a restack tick
"$probe" above "$lock" "$menu" || fail "the lock covered its own menu"
xdotool key Escape

xdotool key Tab
xdotool type --delay 15 secret
xdotool key Return
wait_for "log_text | grep -q 'Ostrel Shutdown'" 15 || fail "right password did not end the session"
wait_for '[ -z "$(lock_window)" ]' 15 || fail "lock form still up"
wait_for "viewable $panel" 15 || fail "panel not shown again after the session"

open_probe "Windows Task Manager"
sleep 2
kill -0 "$pid" || fail "task manager closed after the session"
"$probe" grabbed && fail "keyboard still held after the session"

"$bin_dir/ostrel3" /r
wait_for "! kill -0 ${agent_pids[2]}" 10 || fail "/r did not end the agent"

# Panels a lock hid and never showed again (its agent ended before the lock recorded itself)
# come back when the next agent settles in the tray.
xdotool windowunmap "$panel"
wait_for "! viewable $panel" 5 || fail "panel not unmapped"
mkdir -p "$XDG_RUNTIME_DIR"
printf '%d\n' "$panel" >"$XDG_RUNTIME_DIR/ostrel3-hidden-panels"
start_agent -tray
tray_agent=$!
wait_for "viewable $panel" 15 || fail "panel hidden by an earlier lock not shown by the tray"
[ ! -e "$XDG_RUNTIME_DIR/ostrel3-hidden-panels" ] || fail "record of hidden panels kept"
"$bin_dir/ostrel3" /r
wait_for "! kill -0 $tray_agent" 10 || fail "/r did not end the second agent"
echo "task managers closed, windows above the lock pushed down, panels hidden and shown again"
