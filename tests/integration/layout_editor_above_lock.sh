#!/usr/bin/env bash
# F6 (modify this layout) on an HTML layout opens the desktop's editor (here a stand-in window named "Editor") after
# the administrator's password: its window stands above the lock with the keyboard while it is
# open, and when it closes the lock is on top again, holds the keyboard and takes the password.
set -euo pipefail
# Its own network namespace: the page posts the password to 127.0.0.1:8777, which must be this
# agent's.
. "$(dirname "$0")/lib/private_network.sh"
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"
. "$(dirname "$0")/lib/locked_agent.sh"

write_settings secret bluegeneric.html
# The editor runs in a terminal; this terminal runs the command itself.
mkdir -p "$work/bin"
printf '#!/bin/sh\n[ "$1" = -e ] && shift\nexec "$@"\n' >"$work/bin/x-terminal-emulator"
chmod +x "$work/bin/x-terminal-emulator"
export PATH="$work/bin:$PATH" VISUAL="$probe open Editor"

start_agent -savedebug
wait_for "log_text | grep -q 'Ostrel Ready'" 20 || fail "lock start-up did not finish"
wait_for "'$probe' grabbed" 5 || fail "the lock does not hold the keyboard"
lock=$(lock_window)
xdotool key F6
wait_for "log_text | grep -q 'frmUnlock.Create'" 10 || fail "F6 did not ask for the permission"
wait_for_focus 'Unlock Ostrel' || fail "the password dialog did not take the keyboard"
type_password secret

editor_window() { xdotool search --name '^Editor$' 2>/dev/null | head -n1; }
wait_for '[ -n "$(editor_window)" ]' 10 || fail "no editor window"
editor=$(editor_window)
wait_for "'$probe' above $lock $editor" 5 || fail "the editor stays under the lock"
wait_for_focus Editor || fail "the editor did not get the keyboard (focus: $(focused_title))"
"$probe" grabbed && fail "the lock still holds the keyboard while the editor is open"
# The lock raises itself every half second and on every change: the editor stays above it.
sleep 1.5
"$probe" above "$lock" "$editor" || fail "the lock went above the open editor"
log_text | grep -q 'Window above the lock while it is open: Editor' ||
  fail "the editor's stay above the lock is not in the log"
log_text | grep -q 'Lock screen taken away' && fail "the editor counted as taking the cover away"

kill "$(xdotool getwindowpid "$editor")"
wait_for "'$probe' grabbed" 5 || fail "the keyboard is not the lock's again after the editor closed"
wait_for "'$probe' covered" 5 || fail "the lock does not cover the screen after the editor closed"
wait_for_focus 'Ostrel 3.0' || fail "the lock did not take the focus back (focus: $(focused_title))"
echo "the editor stood above the lock with the keyboard; the lock came back when it closed"
