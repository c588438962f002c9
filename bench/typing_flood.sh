#!/usr/bin/env bash
# A flood of keys into the lock's password box under Xvfb: the agent's CPU time per key and how
# long after the flood the right password ends the session. Capped boxes keep both flat however
# long the flood runs. Usage: bash bench/typing_flood.sh BIN_DIR [KEYS] (default 100000)
set -euo pipefail
bin_dir="$(cd "$1" && pwd)"
keys="${2:-100000}"
. "$(dirname "$0")/../tests/integration/lib/agent_env.sh"
. "$(dirname "$0")/../tests/integration/lib/locked_agent.sh"

start_locked_agent
head -c $((keys * 4)) /dev/urandom | tr -dc 'a-z0-9' | head -c "$keys" >"$work/flood.txt"
cpu() { awk '{print $14 + $15}' "/proc/$agent/stat"; }
cpu_before=$(cpu)
started=$(now_ms)
xdotool type --delay 0 --file "$work/flood.txt"
xdotool key Return  # the wrong password empties the box
type_password secret
typed=$(now_ms)
wait_for "log_text | grep -q 'Ostrel Shutdown'" 600 || fail "the right password did not end the session"
ended=$(now_ms)
cpu_ms=$((($(cpu) - cpu_before) * 1000 / $(getconf CLK_TCK)))
echo "$keys keys typed in $((typed - started)) ms; agent CPU $cpu_ms ms" \
  "($((cpu_ms * 1000 / keys)) us a key); session ended $((ended - typed)) ms after the password"
