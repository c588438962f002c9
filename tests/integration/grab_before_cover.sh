#!/usr/bin/env bash
# The keyboard is the lock's before anything of it covers the screen: when the tray agent locks
# on request and when a start locks at once behind its early cover. A master keyboard another
# program adds while locked (the real keys could then be moved to it) is held too.
set -euo pipefail
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"
probe="$bin_dir/window_probe"

start_display 1024x768x24
write_settings secret daylight.slf
start_agent -tray -savedebug
wait_for "log_text | grep -q 'runtray=true'" 15 || fail "agent did not start"
"$probe" firstcover "Ostrel 3.0" 20 &
first=$!
"$bin_dir/ostrel3"
wait "$first" || fail "the lock form covered the screen before the keyboard was held (state $?)"
wait_for "log_text | grep -q 'Ostrel Ready'" 15 || fail "lock start-up did not finish"
xinput create-master Second
wait_for "'$probe' keyboards" 5 || fail "a keyboard added while locked is not held: $("$probe" keyboards)"
"$bin_dir/ostrel3" /r
wait_for "! kill -0 ${agent_pids[-1]}" 10 || fail "/r did not end the agent"

"$probe" firstcover - 20 &
first=$!
start_agent -savedebug
wait "$first" || fail "the early cover covered the screen before the keyboard was held (state $?)"
wait_for "log_text | grep -c 'Ostrel Ready' | grep -q 2" 15 || fail "lock start-up did not finish"
echo "the keyboard was held when the lock first covered the screen, from the tray and at start"
