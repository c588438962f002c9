#!/usr/bin/env bash
# The console's command line for many workstations at once: three `ostrel3 -tray` agents, each
# in its own network namespace on a bridge in the test's private namespace. `lock --all` locks
# every agent found; `--json status` with two addresses gives an array of two; a target list
# with an address where nobody answers exits 2 and still acts on the others; names, ranges and
# bad targets; progress on a pseudo-terminal and none in a pipe; Ctrl+C ends a scan early and
# still prints what it found.
set -euo pipefail
. "$(dirname "$0")/lib/private_network.sh"
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"
. "$(dirname "$0")/lib/netns_agents.sh"
netns_work="$work"
agents=(1 2 3)
scan_pid=""
trap '[ -n "$scan_pid" ] && kill "$scan_pid" 2>/dev/null; netns_cleanup; cleanup' EXIT

netns_bridge_lab "${agents[@]}"
# The rest of the /16 answers nothing, for a scan that takes long.
netns_add_sink "ostrelsink$$" 10.77.0.0/16
netns_console_home "$work/console"
manager=(env OSTREL_HOME="$work/console/" OSTREL_PASSWORD=secret "$bin_dir/ostrelmanager")
manager() { "${manager[@]}" "$@"; }
# Discovery waits 5 s for answers: twice in 6 runs on a machine loaded by parallel builds
# (load 10 on 2 cores) no agent's answer came within the default 2 s.
discovering=(--udp-timeout 5000)
# Runs the console and sets `status` to its exit status.
run() { set +e; manager "$@" >"$work/out" 2>"$work/err"; status=$?; set -e; }
show() { echo "--- exit $status, out:"; cat "$work/out"; echo "--- err:"; cat "$work/err"; }

for i in "${agents[@]}"; do
  wait_for "manager status 10.77.0.1$i" 20 || fail "agent $i does not answer"
done

# Every workstation discovery finds is locked; the output has a line per target.
run lock --all "${discovering[@]}"
[ $status -eq 0 ] || { show; fail "lock --all: exit $status"; }
for i in "${agents[@]}"; do
  grep -qx "10.77.0.1$i: locked" "$work/out" || { show; fail "lock --all: agent $i"; }
done
[ "$(wc -l <"$work/out")" -eq 3 ] || { show; fail "lock --all: a line per target"; }
for i in "${agents[@]}"; do
  wait_for "manager status 10.77.0.1$i | grep -q '^status *Locked'" 20 || fail "agent $i not locked"
done
# The names of the discovery are kept for completion.
grep -qx agent2 "$work/data/Ostrel 3.0/manager-names.txt" || fail "discovered names not kept"

# Two addresses with --json: an array of two status reports.
run status 10.77.0.11 10.77.0.12 --json
[ $status -eq 0 ] || { show; fail "json status: exit $status"; }
/usr/bin/python3 - "$work/out" <<'PY' || { show; fail "json status: not an array of two"; }
import json, sys
reports = json.load(open(sys.argv[1]))
assert [r["internalip"] for r in reports] == ["10.77.0.11", "10.77.0.12"], reports
assert all(r["done"] and r["status"] == "Locked" for r in reports), reports
PY

# Nobody answers at 10.77.0.99: exit 2, and the others are unlocked all the same.
run unlock 10.77.0.11 10.77.0.99 agent3 --http-timeout 1000 "${discovering[@]}"
[ $status -eq 2 ] || { show; fail "unlock with an unreachable target: exit $status"; }
grep -q "^10.77.0.99: " "$work/out" || { show; fail "no line for the unreachable target"; }
for i in 1 3; do
  grep -qx "10.77.0.1$i: unlocking" "$work/out" || { show; fail "unlock: agent $i"; }
  wait_for "manager status 10.77.0.1$i | grep -q '^status *Unlocked'" 20 || fail "agent $i still locked"
done

# A refusal on one target and none unreachable: exit 1. A name nobody knows: exit 2.
set +e
env OSTREL_HOME="$work/console/" OSTREL_PASSWORD=guess "$bin_dir/ostrelmanager" unlock \
  10.77.0.11 10.77.0.12 --user intruder >"$work/out" 2>"$work/err"; status=$?
set -e
[ $status -eq 1 ] && grep -q "^10.77.0.12: refused" "$work/out" || { show; fail "refused: exit $status"; }
run status nobody-here
[ $status -eq 2 ] && grep -qx "nobody-here: computer not found" "$work/out" ||
  { show; fail "unknown name: exit $status"; }

# A range: the workstations in it that answer.
run status 10.77.0.0/28 --scan-timeout 500
[ $status -eq 0 ] && [ "$(grep -c '^10.77.0.1[123] ' "$work/out")" -eq 3 ] || { show; fail "status of a range"; }
run unlock 10.77.0.11 10.77.0.300
[ $status -eq 64 ] && grep -q "10.77.0.300 is not a valid address" "$work/err" || { show; fail "bad target: exit $status"; }

# Progress on a terminal, redrawn in place; none in a pipe.
script -qec "${manager[*]} scan 10.77.0.0/24 --scan-timeout 1000" /dev/null >"$work/tty" ||
  { cat "$work/tty"; fail "scan on a terminal"; }
grep -q $'\rscan [0-9]*/256, [0-9] found' "$work/tty" || { cat -A "$work/tty"; fail "no progress on a terminal"; }
grep -q "^3 workstations" "$work/tty" || { cat -A "$work/tty"; fail "scan on a terminal: result"; }
manager scan 10.77.0.0/24 --scan-timeout 1000 2>&1 | cat >"$work/pipe"
grep -q "found" "$work/pipe" && { cat -A "$work/pipe"; fail "progress in a pipe"; }
grep -q "^3 workstations" "$work/pipe" || { cat "$work/pipe"; fail "scan in a pipe: result"; }

# Ctrl+C ends a long scan early and still prints what was found. 512 in flight: the first ones,
# the agents among them, are launched and answered within the two seconds given; the whole
# scan would take 10 minutes. The array, not the function: `$!` is then the console itself.
"${manager[@]}" scan 10.77.0.0/16 --scan-timeout 5000 --parallel 512 >"$work/out" 2>"$work/err" &
scan_pid=$!
wait_for "[ \$(ls /proc/$scan_pid/fd | wc -l) -gt 500 ]" 10 || fail "the long scan did not start"
sleep 2
started=$SECONDS
kill -INT "$scan_pid"
set +e; wait "$scan_pid"; status=$?; set -e
scan_pid=""
[ $status -eq 130 ] && [ $((SECONDS - started)) -le 4 ] || { show; fail "interrupted scan: exit $status"; }
grep -q "^3 workstations" "$work/out" || { show; fail "interrupted scan printed no result"; }
echo "console: lock --all, json array, unreachable and refused targets, names, ranges, progress, Ctrl+C"
