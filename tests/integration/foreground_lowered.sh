#!/usr/bin/env bash
# The idle lock's first step on a real X server: the foreground window goes to the bottom of the
# window order, and the focus stays where it was (the window below does not take it). Without a
# window manager by a plain lowering of the focused window, under openbox by a restack request
# for its active window.
set -euo pipefail
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"
probe="$bin_dir/window_probe"
start_display 1024x768x24

for row in "no window manager" "openbox"; do
  if [ "$row" = openbox ]; then
    start_window_manager
    xprop -root _NET_SUPPORTED | grep -q _NET_RESTACK_WINDOW || fail "openbox takes no restack requests"
  fi
  open_probe "Back ($row)"
  back=$id
  open_probe "Front ($row)"
  front=$id
  wait_for "xwininfo -id $front | grep -q IsViewable" 5 || fail "$row: the front window is not shown"
  if [ "$row" = openbox ]; then xdotool windowactivate --sync "$front"; else xdotool windowfocus "$front"; fi
  wait_for "'$probe' focused $front && '$probe' above $back $front" 5 ||
    fail "$row: the front window is not in front"

  "$bin_dir/lower_foreground"
  wait_for "'$probe' above $front $back" 5 || fail "$row: the foreground window was not lowered"
  "$probe" focused "$front" || fail "$row: the focus moved"
  echo "$row: the foreground window went below the other and kept the focus"
done
