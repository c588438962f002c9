#!/usr/bin/env bash
# Under a window manager: an override-redirect window mapped above the lock goes below it, each of
# 20 times (the probe fails when one stays above); the times are printed, not judged here.
set -euo pipefail
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"
probe="$bin_dir/window_probe"

start_display 1024x768x24
start_window_manager
write_settings secret daylight.slf
lock_through_second_start
figures=$("$probe" restack "Ostrel 3.0" 20) || fail "a window stayed above the lock: $figures"
echo "from a map above the lock to below it: $figures"
