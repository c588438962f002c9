#!/usr/bin/env bash
# Fails closed without a gap: an agent killed (SIGKILL) while locked under its lock keeper
# (ostrel3-watchdog) is started again and locks at once, and meanwhile the keeper's cover and
# grabs hold: sampled every 5 ms with the server held still, no pixel of the desktop shows and the
# keyboard is never free for long. Its locked-session record deleted before the kill changes
# nothing: the keeper writes it again (and logs that), the agent locks again. The time from the
# kill to the lock's return is shown. Once the session ends with the right password the record
# and the keeper's cover are gone and the desktop shows.
set -euo pipefail
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"
probe="$bin_dir/window_probe"
state="$work/data/Ostrel 3.0/locked.ini"
# The desktop's colour, found nowhere on the lock screen.
desktop=(7 201 77)
# Generous: a keeper takes the keyboard within milliseconds of the agent's end; bench/tools
# keeper_gap measures it.
free_limit_ms=100

start_display 1024x768x24
xsetroot -solid "$(printf '#%02x%02x%02x' "${desktop[@]}")"
write_settings secret daylight.slf
"$bin_dir/ostrel3-watchdog" -tray -savedebug >>"$work/agent.out" 2>&1 &
watchdog=$!
agent_pids+=("$watchdog")
agent() { pgrep -P "$watchdog" -x ostrel3; }
desktop_pixels() { "$probe" colour "${desktop[@]}"; }
wait_for "log_text | grep -q 'runtray=true'" 10 || fail "agent did not start"
[ "$(desktop_pixels)" -gt 0 ] || fail "the desktop's colour does not show before the lock"
"$bin_dir/ostrel3"
wait_for "log_text | grep -q 'Ostrel Ready'" 10 || fail "lock start-up did not finish"
[ -f "$state" ] || fail "locked state not recorded"
# Below the lock form, the keeper's cover.
wait_for '[ "$("$probe" covering)" -ge 2 ]' 5 || fail "the keeper put up no cover below the lock"

covered() {
  "$probe" covered || return 1
  local window; window=$(lock_window)
  [ -n "$window" ] && xdotool getwindowgeometry "$window" | grep -q 'Geometry: 1024x768'
}
restored() { [ "$(log_text | grep -c 'Lock restored after an unexpected exit')" -ge "$1" ]; }
round=0
for record in kept deleted; do
  round=$((round + 1))
  killed=$(agent)
  agent_pids+=("$killed")
  [ "$record" = kept ] || rm "$state"
  "$probe" watch "${desktop[@]}" 4 >"$work/watch" &
  watcher=$!
  sleep 0.3
  start=$(date +%s%N)
  kill -9 "$killed"
  wait_for "restored $round && covered" 10 || {
    restored "$round" || fail "record $record: restore not logged"
    fail "record $record: screen not covered and grabbed after the restart"
  }
  elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
  wait "$watcher"
  figures=$(cat "$work/watch")
  echo "record $record: from SIGKILL to the restarted lock $elapsed ms; $figures"
  read -r looks seen free <<<"$(awk '{ print $1, $5, $14 }' <<<"$figures")"
  [ "$looks" -ge 100 ] || fail "record $record: only $looks looks at the screen"
  [ "$seen" = 0 ] || fail "record $record: the desktop showed in $seen looks"
  [ "$free" -le "$free_limit_ms" ] || fail "record $record: the keyboard was free for $free ms"
  [ -n "$(agent)" ] && [ "$(agent)" != "$killed" ] || fail "the lock is not the restarted agent's"
  agent_pids+=("$(agent)")
  wait_for "[ \$(log_text | grep -c 'Ostrel Ready') -ge $((round + 1)) ]" 15 ||
    fail "record $record: the restored lock's start-up did not finish"
done
log_text | grep -q 'its locked-session record was gone: the keeper wrote it again' ||
  fail "the keeper did not log the record it wrote again"
[ "$(log_text | grep -c 'the keeper wrote it again')" = 1 ] ||
  fail "the record kept was taken for one deleted"

xdotool key Tab
xdotool type --delay 15 secret
xdotool key Return
wait_for "[ ! -f '$state' ]" || fail "locked state still recorded after the session"
wait_for '[ -z "$(lock_window)" ]' || fail "lock form still up"
wait_for '[ "$(desktop_pixels)" -gt 0 ]' 5 || fail "the keeper's cover stayed after the session"
"$probe" grabbed && fail "keyboard still held after the session"

kill -TERM "$watchdog"
wait_for "[ -z \"\$(agent)\" ] && ! kill -0 $watchdog" 10 || fail "watchdog did not stop with its agent"
echo "a killed locked agent came back locked with nothing shown between; the session then ended normally"
