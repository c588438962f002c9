#!/usr/bin/env bash
# Guessing at the lock screen is slowed down: of 10 quick wrong passwords only the first few are
# checked, the series is logged once, and the right password after the wait ends the session.
set -euo pipefail
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"
. "$(dirname "$0")/lib/locked_agent.sh"
tries() { log_text | grep -c '\*tbExitOK clicked, unlock requested' || true; }
checked() { log_text | grep -c '^\[[^]]*\] Security Event: Incorrect password entered' || true; }

start_locked_agent
for i in $(seq 10); do type_password "guess$i"; done
wait_for '[ "$(tries)" -ge 10 ]' 20 || fail "the agent saw $(tries) of 10 tries"
echo "10 quick wrong passwords: $(checked) checked"
[ "$(checked)" -ge 5 ] || fail "the first five wrong passwords were not all checked"
[ "$(checked)" -lt 10 ] || fail "all 10 wrong passwords were checked"
[ "$(log_text | grep -c '^\[[^]]*\] Security Event: Repeated wrong passwords')" = 1 ] ||
  fail "the series was not logged once"

# The right password, tried every half second until the wait is over.
start=$(now_ms)
until log_text | grep -q 'Ostrel Shutdown'; do
  [ $(($(now_ms) - start)) -lt 40000 ] || fail "the right password did not end the session"
  type_password secret
  sleep 0.5
done
echo "the right password ended the session $(($(now_ms) - start)) ms after the first try at it"
wait_for "[ ! -f '$state' ]" || fail "locked state still recorded after the session"
