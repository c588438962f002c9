#!/usr/bin/env bash
# What a person sees while another program of the user attacks the lock, under Xvfb with openbox:
#   bench/lock_cover_attacks.sh BIN_DIR [LAYOUT] [SECONDS]   (default bluegeneric.html, 3 s)
# The desktop is painted one colour. For each attack on the lock window (unmap, move, resize,
# lower, shape, reparent, five times a second for SECONDS) it prints the share of looks (every
# 5 ms) at which a desktop pixel showed and how long each showing lasted, then, in a second round
# of the same attack, the share of looks at which the lock window itself stood over the screen
# (window_probe sample); last, how long an override-redirect window mapped above the lock stays
# above it (20 times).
set -euo pipefail
bin_dir="$(cd "$1" && pwd)"
layout="${2:-bluegeneric.html}"
seconds="${3:-3}"
. "$(dirname "$0")/../tests/integration/lib/agent_env.sh"
probe="$bin_dir/window_probe"

start_display 1024x768x24
start_window_manager
desktop=ff00ff
xsetroot -solid "#$desktop"
write_settings secret "$layout" $'[Messages]\r\nPromptForAwayMsg=0\r\n'
start_agent -savedebug
wait_for "log_text | grep -q 'Ostrel Ready'" 30 || fail "lock start-up did not finish"
sleep 2  # the page has painted
echo "layout $layout"
for how in unmap move resize lower shape reparent; do
  "$bin_dir/desktop_pixels" "$desktop" "$seconds" >"$work/pixels" &
  sampler=$!
  "$probe" attack "$how" "Ostrel 3.0" "$seconds" 200 >/dev/null
  wait "$sampler"
  sleep 0.5
  "$probe" sample "Ostrel 3.0" "$seconds" >"$work/sample" &
  sampler=$!
  "$probe" attack "$how" "Ostrel 3.0" "$seconds" 200 >/dev/null
  wait "$sampler"
  echo "$how: $(cat "$work/pixels"); lock window $(cat "$work/sample")"
  sleep 0.5
done
echo "override-redirect window above the lock: $("$probe" restack "Ostrel 3.0" 20)"
