#!/usr/bin/env bash
# The HTML lock page's credentials form (here one that posts) is answered by the agent itself, never sent over the
# network: with 127.0.0.1:8777 held by another program (another user's agent on a shared host),
# the right password typed into the page still ends the session, and the program on the port
# receives nothing.
set -euo pipefail
. "$(dirname "$0")/lib/private_network.sh"
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"

start_display 1024x768x24
start_window_manager
# The other program on the port writes down whatever reaches it.
/usr/bin/python3 -c '
import socket, sys
tcp = socket.socket(); tcp.bind(("127.0.0.1", 8777)); tcp.listen()
print("held", flush=True)
while True:
    connection, _ = tcp.accept()
    with open(sys.argv[1], "ab") as heard:
        heard.write(connection.recv(65536) or b"(connection)")
    connection.close()' "$work/heard" >"$work/holder" &
agent_pids+=($!)
wait_for "grep -q held '$work/holder'" || fail "127.0.0.1:8777 not held"

# The shipped page with a form that posts its fields (the shipped ones send them in the address).
sed 's/method="get"/method="post"/' "$work/prog/layouts/html/bluegeneric.html" >"$work/prog/layouts/html/posting.html"
grep -q 'method="post"' "$work/prog/layouts/html/posting.html" || fail "no posting form"
write_settings secret posting.html
start_agent -savedebug
wait_for '[ -n "$(lock_window)" ]' 20 || fail "no lock form"
wait_for "log_text | grep -q 'Ostrel Ready'" 20 || fail "lock start-up did not finish"
wait_for '[ "$("$bin_dir/screen_shot" colour 20 20)" != "#000000" ]' 30 || fail "the page did not paint"
sleep 1
xdotool type --delay 20 secret
xdotool key Return
wait_for "log_text | grep -q 'Shutdown by remote address 127.0.0.1'" 10 ||
  fail "the page's form was not answered"
wait_for '[ -z "$(lock_window)" ]' 10 || fail "the lock stayed"
[ ! -s "$work/heard" ] || fail "the form went to the port's other program: $(head -c 200 "$work/heard")"
echo "the lock page's form was answered in-process; the port's other program heard nothing"
