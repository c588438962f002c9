#!/usr/bin/env bash
# Another program of the user attacks the lock window under a window manager: it unmaps,
# destroys, moves, resizes, shapes and reparents it five times a second for 3 s each. The lock
# window is put back each time (at 75% of the looks or more: a guard that failed to put it back
# would leave it away from the first attack on; bench/lock_cover_attacks.sh measures what shows)
# and the keyboard is never free for more than
# 0.2 s; the loss is logged once. A display connection killed from outside ends the agent with an
# error, keeps the locked-session record, and its watchdog's next start locks again.
set -euo pipefail
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"
probe="$bin_dir/window_probe"
state="$work/data/Ostrel 3.0/locked.ini"

start_display 1024x768x24
start_window_manager
write_settings secret daylight.slf
"$bin_dir/ostrel3-watchdog" -tray -savedebug >>"$work/agent.out" 2>&1 &
watchdog=$!
agent_pids+=("$watchdog")
agent() { pgrep -P "$watchdog" -x ostrel3; }
wait_for "log_text | grep -q 'runtray=true'" 15 || fail "agent did not start"
"$bin_dir/ostrel3"
wait_for "log_text | grep -q 'Ostrel Ready'" 15 || fail "lock start-up did not finish"

for how in unmap destroy move resize shape reparent; do
  "$probe" sample "Ostrel 3.0" 3 >"$work/sample" &
  sampler=$!
  "$probe" attack "$how" "Ostrel 3.0" 3 200 >/dev/null || fail "attack $how did not run"
  wait "$sampler"
  figures=$(cat "$work/sample")
  echo "$how: $figures"
  read -r share free <<<"$(awk '{ sub("%", "", $2); print $2, $10 }' <<<"$figures")"
  awk -v s="$share" 'BEGIN { exit !(s >= 75) }' || fail "$how: the screen was covered at only $share% of the looks"
  [ "$free" -le 200 ] || fail "$how: the keyboard was free for $free ms"
done
lines=$(log_text | grep -c 'Lock screen taken away by another program (' || true)
[ "$lines" -ge 1 ] && [ "$lines" -le 6 ] || fail "$lines log lines for six attacks"
"$probe" covered || fail "screen not covered and grabbed after the attacks"

killed=$(agent)
agent_pids+=("$killed")
xkill -id "$(lock_window)" >/dev/null
wait_for "! kill -0 $killed" 10 || fail "the agent outlived its display connection"
wait_for "log_text | grep -q 'Display connection lost while locked; the lock resumes at the next start'" ||
  fail "lost display not logged"
[ -f "$state" ] || fail "locked-session record dropped with the display connection"
wait_for '[ -n "$(agent)" ] && [ "$(agent)" != "$killed" ] && "$probe" covered' 15 ||
  fail "not locked again after the display connection was lost"
agent_pids+=("$(agent)")
echo "the cover held against six kinds of attack; a killed display connection locked again"
