#!/usr/bin/env bash
# The lock covers the whole framebuffer, not only the monitors: with the framebuffer larger than
# its one monitor no pixel of the desktop (one colour) shows outside it, and when the framebuffer
# grows while locked none shows in the new area, at any look.
set -euo pipefail
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"
probe="$bin_dir/window_probe"

start_display 2048x1536x24
# One 1024x768 monitor on a 1600x1200 framebuffer; the server allows up to 2048x1536.
xrandr --newmode small 63.5 1024 1072 1176 1328 768 771 775 798
xrandr --addmode screen small
xrandr --output screen --mode small
xrandr --fb 1600x1200
desktop=ff00ff
xsetroot -solid "#$desktop"
desktop_pixels() { "$probe" colour 255 0 255; }
[ "$(desktop_pixels)" -gt 0 ] || fail "the desktop does not show before the lock"
write_settings secret daylight.slf
start_agent -savedebug
wait_for "log_text | grep -q 'Ostrel Ready'" 20 || fail "lock start-up did not finish"
wait_for '[ "$(desktop_pixels)" = 0 ]' 10 ||
  fail "$(desktop_pixels) desktop pixels show beside the monitor"

"$bin_dir/desktop_pixels" "$desktop" 2 >"$work/looks" &
sampler=$!
sleep 0.5
xrandr --fb 2048x1536 || fail "xrandr could not grow the framebuffer"
wait "$sampler"
size=$(xdpyinfo | grep dimensions)
grep -q '2048x1536 pixels' <<<"$size" || fail "the framebuffer did not grow: $size"
grep -q '^desktop at 0.0% ' "$work/looks" || fail "the desktop showed as the framebuffer grew: $(cat "$work/looks")"
[ "$(desktop_pixels)" = 0 ] || fail "$(desktop_pixels) desktop pixels show in the grown framebuffer"
echo "the lock covered the whole framebuffer, before and after it grew"
