#!/usr/bin/env bash
# Another program attacks the HTML lock's window (unmap, move, shape, reparent, five times a
# second) and its black backdrop (unmap, destroy): the desktop (one colour) shows at hardly any
# look, and the backdrop is back after each attack on it.
set -euo pipefail
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"
probe="$bin_dir/window_probe"

start_display 1024x768x24
start_window_manager
desktop=ff00ff
xsetroot -solid "#$desktop"
write_settings secret bluegeneric.html $'[Messages]\r\nPromptForAwayMsg=0\r\n'
start_agent -savedebug
wait_for "log_text | grep -q 'Ostrel Ready'" 30 || fail "lock start-up did not finish"

for how in unmap move shape reparent; do
  "$bin_dir/desktop_pixels" "$desktop" 2 >"$work/looks" &
  sampler=$!
  "$probe" attack "$how" "Ostrel 3.0" 2 200 >/dev/null || fail "attack $how did not run"
  wait "$sampler"
  echo "$how: $(cat "$work/looks")"
  share=$(awk '{ sub("%", "", $3); print $3 }' "$work/looks")
  awk -v s="$share" 'BEGIN { exit !(s <= 5) }' || fail "$how: the desktop showed at $share% of the looks"
done

backdrop() { xdotool search --name '^Ostrel 3\.0 backdrop$' 2>/dev/null | head -n1; }
for how in unmap destroy; do
  attacks=$("$probe" attack "$how" "Ostrel 3.0 backdrop" 1 200) || fail "attack $how on the backdrop did not run"
  [ "${attacks%% *}" -gt 0 ] || fail "no backdrop to attack ($how)"
  wait_for 'xwininfo -id "$(backdrop)" | grep -q IsViewable' 5 || fail "the backdrop is not back after $how"
done
"$probe" above "$(backdrop)" "$(lock_window)" || fail "the backdrop is not below the lock form"
[ "$("$probe" colour 255 0 255)" = 0 ] || fail "the desktop shows after the attacks"
echo "the HTML lock and its backdrop held against the attacks"
