#!/usr/bin/env bash
# The weather-map customiser (F10) on an HTML layout with the map markers, against a small fake
# weather service on loopback in a private network namespace: "Use this map" writes the map's
# image tag between the markers; Cancel leaves the layout file as it is.
set -euo pipefail
. "$(dirname "$0")/lib/private_network.sh"
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"

# The service: a forecast page linking to a radar page, which shows a map image.
/usr/bin/python3 - >"$work/service.log" 2>&1 <<'PY' &
import http.server
class Service(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path.startswith("/forecast?query=90210"):
            body = '<p><a href="/radar/radblast.asp?ID=TST&num=6" class="br3">Local Radar</a></p>'
        elif self.path.startswith("/radar/radblast.asp?ID=TST"):
            body = ('<html><body><img src="http://127.0.0.1:8090/cgi-bin/radar/'
                    'WUNIDS_map?station=TST&num=6" width="640"></body></html>')
        else:
            body = "<p>no such page</p>"
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.end_headers()
        self.wfile.write(body.encode())
        print(self.path, flush=True)
    def log_message(self, *args):
        pass
http.server.HTTPServer(("127.0.0.1", 8090), Service).serve_forever()
PY
agent_pids+=($!)

start_display 1024x768x24
start_window_manager
write_settings secret sysmonitor.html $'WeatherSearch=http://127.0.0.1:8090/forecast?query=*\r\n'
layout="$work/prog/layouts/html/sysmonitor.html"

start_agent -savedebug
wait_for '[ -n "$(lock_window)" ]' 20 || fail "no lock form"
wait_for "log_text | grep -q 'Ostrel Ready'" 20 || fail "lock start-up did not finish"
wait_for "[ -f '$work/prog/layouts/html/~sysmonitor.html' ]" 10 || fail "no page"
# The page's own background shows: it has loaded.
wait_for '[ "$("$bin_dir/screen_shot" colour 20 20)" = "#0d1410" ]' 30 || fail "the page did not paint"
sleep 1

# Asks for the code, shows the radar page, then the panel at the top left.
customise() {
  xdotool key F10
  wait_for_focus 'Weather customizer' || fail "no question for the code"
  xdotool type --delay 20 90210
  xdotool key Return
  wait_for "grep -q '^/radar/radblast.asp?ID=TST&num=6' '$work/service.log'" 10 ||
    fail "the radar page was not shown: $(cat "$work/service.log")"
  sleep 4
}
customise
xdotool mousemove 95 122 click 1  # "Use this map"
tag='<!--OSTREL_MAP_START--><img src="http://127.0.0.1:8090/cgi-bin/radar/WUNIDS_map?station=TST&num=6" width="640" height="480" border="0"><!--OSTREL_MAP_END-->'
has_map() { grep -qF "$tag" "$layout"; }
wait_for has_map 10 || fail "the map was not written: $(grep -o '<!--OSTREL_MAP_START.*MAP_END-->' "$layout")"
[ "$(grep -c 'OSTREL_MAP' "$layout")" = 2 ] || fail "the markers were not kept"

before=$(md5sum <"$layout")
sleep 2
wait_for '[ "$("$bin_dir/screen_shot" colour 20 20)" = "#0d1410" ]' 30 || fail "the page did not come back"
sleep 1
customise
xdotool mousemove 265 122 click 1  # "Cancel"
wait_for "log_text | grep -q 'Wizard cancelled.'" 10 || fail "Cancel did not end the customiser"
[ "$(md5sum <"$layout")" = "$before" ] || fail "Cancel changed the layout"
echo "the weather map went between the markers; Cancel left the layout as it was"
