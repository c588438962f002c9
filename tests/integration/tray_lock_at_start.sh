#!/usr/bin/env bash
# Without -tray the workstation locks right after start; -killonclose ends the program with the
# session.
set -euo pipefail
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"
. "$(dirname "$0")/lib/tray_agent.sh"

start_display 1024x768x24
tray_settings 0
start_agent -savedebug -killonclose
agent=${agent_pids[-1]}
wait_for "log_text | grep -q 'Ostrel 3.0 started by $user (Default)'" 15 || fail "no lock at start"
wait_for '[ -n "$(lock_window)" ]' || fail "no lock form at start"
unlock
wait_for "! kill -0 $agent" 5 || fail "-killonclose left the agent running"

echo "tray: locks at start without -tray; -killonclose ends with the session"
