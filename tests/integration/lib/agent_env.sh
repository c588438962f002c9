# Shared set-up for the agent's integration tests: a private home, folders and virtual display.
# Source it after setting bin_dir; it defines start_display, start_agent, wait_for, lock_window,
# log_text and cleans up on exit.

work="$(mktemp -d)"
xvfb_pid=""
agent_pids=()
cleanup() {
  for pid in "${agent_pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/prog" "$work/data" "$work/config" "$work/run"
chmod 700 "$work/run"
export HOME="$work" OSTREL_HOME="$work/prog/" XDG_DATA_HOME="$work/data" \
  XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/run/no-bus" DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/run/no-bus"
unset WAYLAND_DISPLAY
cp -r "$bin_dir/layouts" "$work/prog/"

fail() {
  echo "FAIL: $*"
  echo "--- daily log:"; cat "$work"/data/Ostrel\ 3.0/Logs/*.txt 2>/dev/null | tail -40
  echo "--- agent output:"; tail -20 "$work/agent.out" 2>/dev/null
  local pid
  for pid in "${agent_pids[@]}"; do
    [ -r "/proc/$pid/status" ] || continue
    echo "--- process $pid ($(tr '\0' ' ' <"/proc/$pid/cmdline" | cut -c1-80)): $(grep State "/proc/$pid/status"), waiting in $(cat "/proc/$pid/wchan" 2>/dev/null)"
    for task in /proc/"$pid"/task/*; do
      echo "  thread ${task##*/} $(cat "$task/comm"): $(cat "$task/wchan" 2>/dev/null) $(cut -d' ' -f1-3 "$task/syscall" 2>/dev/null)"
    done
  done
  exit 1
}

# Starts Xvfb on a free display with the given screen geometry ("1280x1024x24"). -noreset: a server
# left without clients resets itself, and a client that connects during the reset can wait for
# its connection set-up forever.
start_display() {
  local fd_file="$work/display"
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp -noreset 3>"$fd_file" \
    >/dev/null 2>"$work/xvfb.txt" &
  xvfb_pid=$!
  wait_for "[ -s '$fd_file' ]" 20 || fail "Xvfb did not start: $(cat "$work/xvfb.txt")"
  export DISPLAY=":$(head -n1 "$fd_file")"
}

# Starts a window manager on the display (openbox unless named: openbox or xfwm4) and waits
# until it manages windows: it names itself before it manages maps, and a window mapped that early
# stays unmapped, so a throwaway window must come up.
start_window_manager() {
  local wm=${1:-openbox}
  command -v "$wm" >/dev/null || fail "needs $wm"
  case $wm in
    openbox) openbox --sm-disable >/dev/null 2>&1 & ;;
    xfwm4)
      # xfwm4 reads its settings from xfconfd, started on a session bus of its own.
      dbus-daemon --session --nofork --print-address=1 >"$work/wm-bus" 2>/dev/null &
      agent_pids+=($!)
      wait_for "[ -s '$work/wm-bus' ]" || fail "no session bus for xfwm4"
      DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/wm-bus") NO_AT_BRIDGE=1 \
        xfwm4 --compositor=off --sm-client-disable >"$work/xfwm4.txt" 2>&1 &
      ;;
    *) fail "no such window manager: $wm" ;;
  esac
  agent_pids+=($!)
  wait_for "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" 15 || fail "no window manager"
  wait_for window_manager_maps 30 || fail "the window manager does not map windows"
}
window_manager_maps() {
  local out="$work/warmup" warm id ok=0
  # The last try's id must not pass for this one's: the probe's redirection may come after the
  # check below.
  rm -f "$out"
  "$bin_dir/window_probe" open Warmup >"$out" &
  warm=$!
  wait_for "[ -s '$out' ]" 15 || { kill "$warm"; return 1; }
  id=$(head -n1 "$out")
  wait_for "xwininfo -id $id | grep -q IsViewable" 2 || ok=1
  kill "$warm"; wait "$warm" 2>/dev/null || true
  return $ok
}

# Opens a window_probe window with the given arguments; sets `pid` and `id`.
open_probe() {
  local out="$work/probe.$RANDOM"
  "$bin_dir/window_probe" open "$@" >"$out" &
  pid=$!
  agent_pids+=("$pid")
  wait_for "[ -s '$out' ]" 15 || fail "probe window $1 did not open"
  id=$(head -n1 "$out")
}

# A settings.ini with the master password and the given shipped layout (an SLF one, or an HTML
# one by its extension); extra lines follow, in [General] unless they open a section.
write_settings() {
  local hash mode=0 folder=slf; hash=$(printf %s "$1" | sha1sum | cut -d' ' -f1)
  case "$2" in *.htm | *.html) mode=1 folder=html ;; esac
  printf '[Security]\r\npasswordHash=%s\r\n[General]\r\nLayoutMode=%s\r\nLayoutFile=layouts/%s/%s\r\n%s' \
    "$hash" "$mode" "$folder" "$2" "${3:-}" > "$work/prog/settings.ini"
}

start_agent() {
  "$bin_dir/ostrel3" "$@" >>"$work/agent.out" 2>&1 &
  agent_pids+=($!)
}

# Waits up to $2 seconds (default 5) for the command in $1 to succeed.
wait_for() {
  local deadline=$((SECONDS + ${2:-5}))
  until eval "$1" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.05
  done
}

# Holds TCP and UDP 8777 of ADDRESS (0.0.0.0: every address) as another program would, until
# the test ends.
hold_port_8777() {
  /usr/bin/python3 -c '
import socket, sys, time
tcp = socket.socket(); tcp.bind((sys.argv[1], 8777)); tcp.listen()
udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); udp.bind((sys.argv[1], 8777))
print("held", flush=True)
time.sleep(600)' "$1" >"$work/holder" &
  agent_pids+=($!)
  wait_for "grep -q held '$work/holder'" || fail "$1:8777 not held"
}

# Starts an agent in the tray and locks it by starting the program a second time, as a user
# does; returns once the lock is up.
lock_through_second_start() {
  start_agent -tray -savedebug
  wait_for "log_text | grep -q 'runtray=true'" 15 || fail "agent did not start"
  "$bin_dir/ostrel3"
  wait_for "log_text | grep -q 'Ostrel Ready'" 15 || fail "lock start-up did not finish"
}

lock_window() { xdotool search --name '^Ostrel 3\.0$' 2>/dev/null | head -n1; }
log_text() { cat "$work"/data/Ostrel\ 3.0/Logs/*.txt 2>/dev/null; }
# Waits until the window whose title starts with $1 has the keyboard: keys typed before then go
# elsewhere.
focused_title() { xdotool getwindowfocus getwindowname 2>/dev/null; }
wait_for_focus() {
  wait_for "[[ \"\$(focused_title)\" == '$1'* ]]" 10
}

# A private D-Bus bus with python3-dbusmock templates on it, e.g.
# `start_mocks logind:org.freedesktop.login1`; sets `bus`, keeps each mock's process in
# `mock_pids[template]` and defines on_bus (Python with `bus` connected to it). The agent reaches
# it as its system bus through DBUS_SYSTEM_BUS_ADDRESS.
python=/usr/bin/python3
declare -A mock_pids
start_mocks() {
  if ! command -v dbus-daemon >/dev/null || ! "$python" -c "import dbusmock" 2>/dev/null; then
    fail "needs dbus-daemon and python3-dbusmock"
  fi
  dbus-daemon --session --nofork --print-address=1 >"$work/bus" 2>/dev/null &
  agent_pids+=($!)
  wait_for "[ -s '$work/bus' ]" || fail "no private bus"
  bus=$(head -n1 "$work/bus")
  local template
  for template in "$@"; do
    DBUS_SESSION_BUS_ADDRESS="$bus" "$python" -m dbusmock --session -t "${template%%:*}" \
      >/dev/null 2>&1 &
    agent_pids+=($!)
    mock_pids[${template%%:*}]=$!
    wait_for "on_bus \"assert bus.name_has_owner('${template#*:}')\"" 10 ||
      fail "no ${template%%:*} mock"
  done
}
on_bus() {
  "$python" -c "import dbus; bus = dbus.bus.BusConnection('$bus'); $1"
}
