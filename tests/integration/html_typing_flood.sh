#!/usr/bin/env bash
# A flood of keys into the HTML lock page's password box costs the page little: the box takes at
# most as many characters as the lock's own boxes (256), and after 20,000 keys and 256 backspaces
# the right password ends the session promptly.
set -euo pipefail
. "$(dirname "$0")/lib/private_network.sh"
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"

start_display 1024x768x24
start_window_manager
write_settings secret bluegeneric.html
start_agent -savedebug
wait_for "log_text | grep -q 'Ostrel Ready'" 20 || fail "lock start-up did not finish"
wait_for '[ "$("$bin_dir/screen_shot" colour 20 20)" != "#000000" ]' 30 || fail "the page did not paint"
sleep 1  # the page focuses its password box once loaded

(tr -dc "a-z0-9" </dev/urandom | head -c 20000 >"$work/flood.txt") || true  # tr ends on a closed pipe
now_ms() { echo $(($(date +%s%N) / 1000000)); }
started=$(now_ms)
xdotool type --delay 0 --file "$work/flood.txt"
flooded=$(now_ms)
# As many backspaces as the box takes characters empty it (Ctrl+A is the lock's own shortcut).
xdotool key --delay 0 --repeat 256 BackSpace
xdotool type --delay 0 secret
xdotool key Return
typed=$(now_ms)
wait_for '[ -z "$(lock_window)" ]' 60 || fail "the right password did not end the session after the flood"
elapsed=$(($(now_ms) - typed))
log_text | grep -q 'Shutdown by remote address 127.0.0.1' || fail "the page's form did not end the session"
echo "20,000 keys typed in $((flooded - started)) ms; the right password ended the session $elapsed ms after it was typed"
[ "$elapsed" -le 10000 ] || fail "the right password took $elapsed ms after the flood"
