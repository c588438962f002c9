#!/usr/bin/env bash
# On a 3840x2160 screen at 100 %, 150 % and 200 % (Xft.dpi, and the toolkit's own scale factor),
# the HTML lock covers every pixel of the screen: no pixel of the desktop (one colour) shows, the
# lock form is as large as the screen in device pixels, and a window another program opens after
# locking, away from the top-left corner, does not show.
set -euo pipefail
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"
probe="$bin_dir/window_probe"

start_display 3840x2160x24
start_window_manager
desktop=ff00ff
later=00ff00
xsetroot -solid "#$desktop"
write_settings secret bluegeneric.html $'[Messages]\r\nPromptForAwayMsg=0\r\n'
pixels() { "$probe" colour $((16#${1:0:2})) $((16#${1:2:2})) $((16#${1:4:2})); }

# Xft.dpi, then the toolkit's scale factor (empty: none).
cases=("96 " "144 " "192 " "96 1.5")
for case in "${cases[@]}"; do
  read -r dpi factor <<<"$case"
  echo "Xft.dpi: $dpi" | xrdb -merge
  rm -rf "$work/data/Ostrel 3.0" && : >"$work/agent.out"
  if [ -n "$factor" ]; then export QT_SCALE_FACTOR="$factor"; else unset QT_SCALE_FACTOR; fi
  start_agent -savedebug
  agent=${agent_pids[-1]}
  wait_for "log_text | grep -q 'Ostrel Ready'" 40 || fail "$case: lock start-up did not finish"
  geometry=$(xwininfo -id "$(lock_window)")
  grep -q 'Width: 3840' <<<"$geometry" && grep -q 'Height: 2160' <<<"$geometry" ||
    fail "$case: the lock form does not cover the screen: $(grep -E 'Width|Height' <<<"$geometry")"
  open_probe Later override fill "$later" at 2600 1500
  wait_for "'$probe' above $id $(lock_window)" 10 || fail "$case: the window opened later stays above the lock"
  wait_for "[ \$(pixels $later) = 0 ] && [ \$(pixels $desktop) = 0 ]" 10 ||
    fail "$case: $(pixels $desktop) desktop pixels and $(pixels $later) of the later window show"
  echo "$case: covered"
  kill "$pid" "$agent"
  wait_for "[ -z \"\$(lock_window)\" ]" 10 || fail "$case: the lock outlived its process"
done
echo "the lock covered a 3840x2160 screen at every scale"
