#!/usr/bin/env bash
# The keyboard's free gap when a locked agent is killed under its lock keeper (ostrel3-watchdog),
# RUNS times under Xvfb: each run kills the agent, prints keeper_gap's figures, and waits for the
# restarted agent's lock. Usage: bash bench/keeper_gap.sh BIN_DIR [RUNS] (default 10)
set -euo pipefail
bin_dir="$(cd "$1" && pwd)"
runs="${2:-10}"
. "$(dirname "$0")/../tests/integration/lib/agent_env.sh"

start_display 1024x768x24
write_settings secret daylight.slf
"$bin_dir/ostrel3-watchdog" -tray -savedebug >>"$work/agent.out" 2>&1 &
watchdog=$!
agent_pids+=("$watchdog")
agent() { pgrep -P "$watchdog" -x ostrel3; }
ready() { [ "$(log_text | grep -c 'Ostrel Ready')" -ge "$1" ]; }
wait_for "log_text | grep -q 'runtray=true'" 10 || fail "agent did not start"
"$bin_dir/ostrel3"
for run in $(seq 1 "$runs"); do
  wait_for "ready $run && '$bin_dir/window_probe' grabbed" 20 || fail "run $run: no lock"
  sleep 0.5
  killed=$(agent)
  agent_pids+=("$killed")
  echo "run $run: $("$bin_dir/keeper_gap" "$killed")"
done
