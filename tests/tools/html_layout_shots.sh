#!/usr/bin/env bash
# Pictures of each shipped HTML layout on the lock screen under Xvfb, at 1024x768 and 1920x1080
# (the larger scaled to half), into docs/screenshots:
#   tests/tools/html_layout_shots.sh BIN_DIR [SIZES]   (default "1024x768 1920x1080")
set -euo pipefail
bin_dir="$(cd "$1" && pwd)"
out="$(cd "$(dirname "$0")/../.." && pwd)/docs/screenshots"
. "$(dirname "$0")/../integration/lib/agent_env.sh"
hash=$(printf %s secret | sha1sum | cut -d' ' -f1)

for size in ${2:-1024x768 1920x1080}; do
  start_display "${size}x24"
  for page in bluegeneric teamdesk sysmonitor; do
    printf '[Security]\r\npasswordHash=%s\r\n[General]\r\nLayoutMode=1\r\nLayoutFile=layouts/html/%s.html\r\n[Messages]\r\nPromptForAwayMsg=0\r\nDefaultAwayMessage=Back after lunch - leave me a note.\r\n' \
      "$hash" "$page" >"$work/prog/settings.ini"
    rm -rf "$work/data/Ostrel 3.0"
    start_agent
    wait_for '[ -n "$(lock_window)" ]' 20 || fail "no lock form for $page"
    wait_for "[ -f '$work/prog/layouts/html/~$page.html' ]" 10 || fail "no page $page"
    sleep 4
    width=${size%x*}; [ "$width" -gt 1024 ] && width=$((width / 2))
    "$bin_dir/screen_shot" "$out/html-$page-$size.png" "$width"
    kill "${agent_pids[-1]}"; wait "${agent_pids[-1]}" 2>/dev/null || true
    sleep 0.5
  done
  kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
done
echo "pictures in $out"
