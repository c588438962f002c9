#!/usr/bin/env bash
# Ending a locked agent without its password (`ostrel3 /r`, SIGTERM) ends the process, not the
# session: the locked-session record stays, the log says so, and the agent its watchdog starts
# again (in the tray) is locked again; only the password ends it. `ostrel3 -halt`
# started beside a running agent is a second instance and ends nothing.
set -euo pipefail
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"
. "$(dirname "$0")/lib/locked_agent.sh"

"$bin_dir/ostrel3-watchdog" -tray -savedebug >>"$work/agent.out" 2>&1 &
watchdog=$!
agent_pids+=("$watchdog")
agent() { pgrep -P "$watchdog" -x ostrel3; }
# Log lines (not debug traces) holding the text.
count() { log_text | grep -c -F -- "] $1" || true; }
traces() { log_text | grep -c -F -- "] *$1" || true; }
# The screen covered and the keyboard held; notes when the keyboard was held with nothing covering
# the screen (`step` names the test's step).
covered() {
  local status=0
  "$probe" covered || status=$?
  [ "$status" != 3 ] || echo "$step, $(date +%T.%N)" >>"$work/grab-without-cover"
  [ "$status" = 0 ] && [ -n "$(lock_window)" ]
}
wait_for "[ \$(traces 'runtray=true') -ge 1 ]" 10 || fail "the watchdog started no agent"

round=0
for way in /r SIGTERM; do
  round=$((round + 1))
  "$bin_dir/ostrel3"  # a second start asks the running agent to lock
  wait_for "[ \$(traces 'Ostrel Ready') -ge $((2 * round - 1)) ]" 15 || fail "no lock before $way"
  step="locked before $way"
  wait_for covered 5 || fail "the lock does not cover and hold the keyboard before $way"
  ended=$(agent)
  agent_pids+=("$ended")
  if [ "$round" = 1 ]; then
    "$bin_dir/ostrel3" -halt
    sleep 0.5
    step="-halt beside the lock"
    [ "$(agent)" = "$ended" ] && covered || fail "-halt ended the locked agent"
    [ "$(count 'Ended while locked')" = 0 ] || fail "-halt ended the locked agent"
  fi
  start=$(now_ms)
  case $way in
    SIGTERM) kill -TERM "$ended" ;;
    *) "$bin_dir/ostrel3" "$way" ;;
  esac
  wait_for "! kill -0 $ended" 10 || fail "$way did not end the locked agent"
  gone=$(now_ms)
  [ "$(count 'Ended while locked; the lock resumes at the next start')" = "$round" ] ||
    fail "$way: the end while locked is not logged"
  [ "$(count 'Ostrel Shutdown')" = $((round - 1)) ] || fail "$way ended the session"
  [ -f "$state" ] || fail "$way removed the locked-session record"

  step="the start after $way"
  wait_for covered 10 || fail "the agent started after $way did not lock"
  relocked=$(now_ms)
  agent_pids+=("$(agent)")
  echo "$way while locked: the process gone after $((gone - start)) ms, locked again by the" \
    "next start $((relocked - gone)) ms later"
  [ "$(count 'Lock restored after an unexpected exit')" = "$round" ] || fail "restore not logged"

  wait_for "[ \$(traces 'Ostrel Ready') -ge $((2 * round)) ]" 15 || fail "restored lock not ready"
  xdotool key Tab
  type_password secret
  wait_for "[ ! -f '$state' ]" 10 || fail "the password did not end the restored session"
  [ "$(count 'Ostrel Shutdown')" = "$round" ] || fail "the restored session's end not logged"
  wait_for '[ -z "$(lock_window)" ]' || fail "lock form still up"
done
[ ! -e "$work/grab-without-cover" ] ||
  fail "the keyboard was held with nothing on the screen: $(cat "$work/grab-without-cover")"

kill -TERM "$watchdog"
wait_for "[ -z \"\$(agent)\" ] && ! kill -0 $watchdog" 10 || fail "watchdog did not stop with its agent"
[ "$(count 'Ended while locked')" = 2 ] ||
  fail "SIGTERM to an agent in the tray was taken for an end while locked"
echo "each way of ending a locked agent left it locked for the next start"
