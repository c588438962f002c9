#!/usr/bin/env bash
# The lock's browser shows web pages and the layout's own files only. From a locked agent with
# the shipped HTML layout, Ctrl+G (which asks for no password) with a local folder, a data page,
# a script address, a source view and the engine's crash address is refused with one log line
# each and the agent lives on; a web page on a local server shows. An away message holding a
# script and image markup shows as text: the local server hears nothing from it, while the
# layout's own image reaches it. A renderer killed brings the layout back, still locked.
set -euo pipefail
. "$(dirname "$0")/lib/private_network.sh"
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"

start_display 1024x768x24
start_window_manager

# The local web server, with a green page; its request lines are what it heard.
mkdir -p "$work/site"
printf '<html><body style="background:#008000"></body></html>' >"$work/site/green.html"
/usr/bin/python3 -m http.server 9411 --bind 127.0.0.1 --directory "$work/site" \
  >/dev/null 2>"$work/heard" &
agent_pids+=($!)
wait_for "curl -s -o /dev/null http://127.0.0.1:9411/green.html" 10 || fail "no local web server"
heard() { grep -c "GET /$1" "$work/heard" || true; }

away="<script>fetch('http://127.0.0.1:9411/script')</script><img src=x onerror=fetch('http://127.0.0.1:9411/onerror')><img src=http://127.0.0.1:9411/markup>"
write_settings secret bluegeneric.html $'[Messages]\r\nDefaultAwayMessage='"$away"$'\r\n'
layout="$work/prog/layouts/html/bluegeneric.html"
copy="$work/prog/layouts/html/~bluegeneric.html"
# The layout's own markup: an image from the web server, the sign that the page has loaded.
sed -i 's|</body>|<img src="http://127.0.0.1:9411/own-image"></body>|' "$layout"

start_agent -savedebug
agent=${agent_pids[-1]}
wait_for "log_text | grep -q 'Ostrel Ready'" 20 || fail "lock start-up did not finish"
wait_for "[ -f '$copy' ]" 10 || fail "no substituted copy of the layout"
grep -qF '&lt;script&gt;fetch(&#39;http://127.0.0.1:9411/script&#39;)&lt;/script&gt;' "$copy" ||
  fail "the away message is not escaped in the page: $(grep -o '<div class="away">.*' "$copy")"
wait_for '[ "$(heard own-image)" -ge 1 ]' 30 || fail "the page did not load its own image"
sleep 1
for path in script onerror markup; do
  [ "$(heard "$path")" -eq 0 ] || fail "the away message reached the network: $(grep "/$path" "$work/heard")"
done

page_colour() { "$bin_dir/screen_shot" colour 20 20; }
# The address box is titled "Ostrel" (the toolkit may add the program's name after a dash); the
# lock form "Ostrel 3.0".
box_focused() { local title; title=$(focused_title); [[ "$title" == Ostrel || "$title" == "Ostrel — "* ]]; }
refusals() { log_text | grep -c 'Address refused: ' || true; }
go_to() {
  xdotool key ctrl+g
  wait_for box_focused 10 || fail "no address box for Ctrl+G"
  sleep 0.3
  xdotool type --delay 5 "$1"
  xdotool key Return
}

colour=$(page_colour)
count=0
for address in 'file:///' 'data:text/html,<input type=file>' 'javascript:document.title=1' \
  'view-source:http://127.0.0.1:9411/green.html' 'chrome://inducebrowsercrashforrealz' 'chrome://crash'; do
  go_to "$address"
  count=$((count + 1))
  wait_for "[ \"\$(refusals)\" -ge $count ]" 10 || fail "$address was not refused"
  wait_for "! box_focused" 10 || fail "the address box stayed after $address (focus: $(focused_title))"
  kill -0 "$agent" 2>/dev/null || fail "the agent ended after $address"
  [ "$(page_colour)" = "$colour" ] || fail "the page changed after $address: $(page_colour)"
done
go_to 'http://127.0.0.1:9411/green.html'
wait_for '[ "$(page_colour)" = "#008000" ]' 10 || fail "the web page did not show: $(page_colour)"
[ "$(refusals)" -eq "$count" ] || fail "$(refusals) refusal lines for $count refused addresses: $(log_text | grep 'Address refused')"
kill -0 "$agent" || fail "the agent ended"

# The page's renderer killed: logged, the layout shown again, the lock up.
renderer=""
for pid in $(pgrep -f -- '--type=renderer' || true); do
  ancestor=$pid
  while [ "$ancestor" -gt 1 ] && [ "$ancestor" != "$agent" ]; do
    ancestor=$(awk '/^PPid:/ {print $2}' "/proc/$ancestor/status" 2>/dev/null || echo 1)
  done
  [ "$ancestor" = "$agent" ] && renderer="$renderer $pid"
done
[ -n "$renderer" ] || fail "no renderer of the agent"
kill -9 $renderer
wait_for "log_text | grep -q 'Lock screen browser.s renderer'" 10 || fail "the renderer's end was not logged"
wait_for '[ "$(page_colour)" = "$colour" ]' 20 || fail "the layout did not show again: $(page_colour)"
[ -n "$(lock_window)" ] && kill -0 "$agent" || fail "the lock ended with the renderer"
echo "$count addresses refused with one line each, the web page shown, the away message inert, the renderer's end survived"
