#!/usr/bin/env bash
# A keyboard grab held by another program as the lock starts: the lock covers the screen, says so
# once in the log and takes the keyboard within 0.3 s of its release.
set -euo pipefail
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"
probe="$bin_dir/window_probe"

start_display 1024x768x24
write_settings secret daylight.slf
start_agent -tray -savedebug
wait_for "log_text | grep -q 'runtray=true'" 15 || fail "agent did not start"
"$probe" hold 4 >"$work/hold" &
holder=$!
wait_for "grep -q holding '$work/hold'" 10 || fail "the keyboard could not be grabbed first"
"$bin_dir/ostrel3"
wait_for "log_text | grep -q 'Another program holds the keyboard; the lock takes it once it is let go'" 10 ||
  fail "the foreign grab was not logged"
wait "$holder" || fail "the lock did not take the keyboard after its release: $(cat "$work/hold")"
taken=$(awk '/taken after/ { print $3 }' "$work/hold")
echo "keyboard taken by the lock $taken ms after the other program let go"
[ "$taken" -le 300 ] || fail "the lock took the keyboard only $taken ms after its release"
[ "$(log_text | grep -c 'Another program holds the keyboard')" = 1 ] || fail "logged more than once"
wait_for "log_text | grep -q 'Keyboard and mouse are held by the lock'" || fail "the regained hold not logged"
