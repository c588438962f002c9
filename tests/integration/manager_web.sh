#!/usr/bin/env bash
# The console's web interface in a real browser: `ostrelmanager web` in the test's private
# network namespace, two `ostrel3 -tray` agents in namespaces of their own, headless Chromium
# driven through chromedriver. Without credentials and with an Unlock-level account the answer is
# 401 with the realm; the Admin account sees both workstations on /manager at 360 px, a view page
# with its figures filled in, and the view's Lock link locks that workstation and no other. The
# password never reaches the log, and SIGTERM ends the service cleanly. Screenshots of the list
# and a view at 360x740 and 1280x800 are kept in $OSTREL_SHOTS_DIR (else build/test-shots/).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib/netns_console_test.sh"
agents=(1 2)
web_pid=""
trap '[ -n "$web_pid" ] && kill -9 "$web_pid" 2>/dev/null; netns_cleanup; cleanup' EXIT

shots="${OSTREL_SHOTS_DIR:-$bin_dir/../test-shots/manager_web}"
mkdir -p "$shots"
port=8888
base="http://10.77.0.1:$port"

netns_bridge_lab "${agents[@]}"
netns_console_home "$work/console"
cp "$bin_dir"/managerindexheader.html "$bin_dir"/managerindexfooter.html \
  "$bin_dir"/managercomputerview.html "$work/console/"
manager() { OSTREL_HOME="$work/console/" OSTREL_PASSWORD=secret "$bin_dir/ostrelmanager" "$@"; }

web_fail() {
  echo "--- web service:"; tail -30 "$work/web.out"
  fail "$@"
}

# Status and headers, then the body, of a GET with the given curl-style credentials.
web_get() {
  python3 - "$base$1" "${2:-}" <<'PY'
import base64, sys, urllib.request, urllib.error
request = urllib.request.Request(sys.argv[1])
if sys.argv[2]:
    request.add_header("Authorization", "Basic " + base64.b64encode(sys.argv[2].encode()).decode())
try:
    reply = urllib.request.urlopen(request, timeout=10)
except urllib.error.HTTPError as error:
    reply = error
print(reply.status)
print("".join("%s: %s\n" % h for h in reply.headers.items()))
print(reply.read().decode())
PY
}

for i in "${agents[@]}"; do
  wait_for "manager status 10.77.0.1$i" 20 || fail "agent $i does not answer"
done

OSTREL_HOME="$work/console/" OSTREL_PASSWORD=secret "$bin_dir/ostrelmanager" web --port "$port" \
  >"$work/web.out" 2>&1 &
web_pid=$!
wait_for "grep -q 'Ostrel Mobile Manager at http://10.77.0.1:$port/manager' '$work/web.out'" 10 ||
  web_fail "the web service did not start"
listed() { web_get /manager administrator:secret >"$work/list" && grep -q agent1 "$work/list" && grep -q agent2 "$work/list"; }
wait_for listed 20 ||
  web_fail "discovery did not list both agents"

web_get /manager >"$work/reply"
head -1 "$work/reply" | grep -qx 401 || { cat "$work/reply"; web_fail "no credentials: not 401"; }
grep -q '^WWW-Authenticate: Basic realm="Ostrel Mobile Manager"$' "$work/reply" ||
  { cat "$work/reply"; web_fail "the 401 names no realm"; }
web_get /manager intruder:guess >"$work/reply"
head -1 "$work/reply" | grep -qx 401 || { cat "$work/reply"; web_fail "an Unlock-level account got in"; }
web_get /view/computer?agent9 administrator:secret >"$work/reply"
head -1 "$work/reply" | grep -qx 500 && grep -q "No computer named agent9" "$work/reply" ||
  { cat "$work/reply"; web_fail "an unknown computer is no error"; }

export WEB_BROWSER_PROFILE="$work/chromium" COMPUTERS="agent1 agent2"
# Debian's own Python, which has the packaged Selenium.
timeout 90 /usr/bin/python3 "$here/lib/web_browser.py" "$base" administrator secret agent2 "$shots" \
  >"$work/browser.out" 2>&1 || { cat "$work/browser.out"; web_fail "the browser test failed"; }

wait_for "manager status 10.77.0.12 | grep -q '^status *Locked'" 20 || web_fail "agent 2 not locked"
manager status 10.77.0.11 >"$work/status1"
grep -q '^status *Unlocked' "$work/status1" || web_fail "agent 1 was locked too"
grep -q ":Lock Computer Command : GET /lock/computer?agent2 HTTP/1.1" "$work/web.out" ||
  web_fail "the lock request is not in the log"
grep -q "secret" "$work/web.out" && web_fail "a password reached the log"

kill -TERM "$web_pid"
status=0
timeout 10 tail --pid="$web_pid" -f /dev/null || web_fail "SIGTERM did not end the service"
wait "$web_pid" || status=$?
web_pid=""
[ "$status" -eq 0 ] || web_fail "the service ended with $status after SIGTERM"
echo "PASS (pictures in $shots)"
