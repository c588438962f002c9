#!/usr/bin/env bash
# The Debian packages as installed: both unpacked into a scratch root, the programs answer
# --version and --help, the agent started with no switches from ROOT/usr/bin takes its settings
# from ROOT/etc/ostrel3 and covers the screen with a layout shipped in ROOT/usr/share/ostrel3
# (the program-folder rule finds ROOT from the executable's path), and both man pages render
# without a warning. Then an ordinary user (nobody, with a home of its own) runs the installed
# agent with the default HTML layout: the page shows, its substituted copy is in the user's data
# folder, the page's form unlocks, and nothing is written below ROOT/usr or ROOT/etc.
set -euo pipefail
# Its own network namespace: the agent's remote control must not meet another test's.
. "$(dirname "$0")/lib/private_network.sh"
bin_dir="$1"
build="$(cd "$bin_dir/.." && pwd)"
. "$(dirname "$0")/lib/agent_env.sh"
unset OSTREL_HOME  # the installed layout, not one folder

# umask 022, as `make package`: CPack gives the folders it makes (./usr/, ./etc/) the umask's modes.
(umask 022 && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/packages") >"$work/cpack.txt" 2>&1 ||
  fail "cpack: $(tail -5 "$work/cpack.txt")"
root="$work/root"
for package in ostrel3 ostrelmanager; do
  deb=$(ls "$work/packages/${package}_"*.deb 2>/dev/null) || fail "no ${package}_*.deb"
  dpkg-deb --field "$deb" Depends | grep -q libqt6 || fail "$package: no Qt in Depends"
  dpkg -x "$deb" "$root"
done

version=$("$bin_dir/ostrel3" --version)
[ "$("$root/usr/bin/ostrel3" --version)" = "$version" ] || fail "ostrel3 --version: not $version"
[[ "$version" == "ostrel3 "[0-9]* ]] || fail "ostrel3 --version: $version"
"$root/usr/bin/ostrelmanager" --help | grep -q -- "--version" || fail "ostrelmanager --help"
[ "$("$root/usr/bin/ostrelmanager" --version)" = "ostrelmanager ${version#ostrel3 }" ] ||
  fail "ostrelmanager --version"

for page in ostrel3 ostrelmanager; do
  file="$root/usr/share/man/man1/$page.1.gz"
  warnings=$(zcat "$file" | groff -ww -man -Tutf8 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page(1): $warnings"
  MANWIDTH=80 man -l "$file" 2>&1 | grep -q "^SECURITY" || fail "man -l $page(1) shows no SECURITY"
done

# The autostart entry's watchdog leaves the agent to the systemd user unit when that is enabled;
# the unit runs the same lock keeper, which links neither Qt nor the browser engine.
grep -qx 'Exec=ostrel3-watchdog --autostart -tray' "$root/etc/xdg/autostart/ostrel3-watchdog.desktop" ||
  fail "the autostart entry does not run the watchdog"
grep -qx 'ExecStart=/usr/bin/ostrel3-watchdog -tray' "$root/usr/lib/systemd/user/ostrel3.service" ||
  fail "the user unit does not run the installed watchdog"
! ldd "$root/usr/bin/ostrel3-watchdog" | grep -qi -e qt6 -e webengine || fail "the watchdog links Qt"
mkdir -p "$work/unit-enabled"
printf '#!/bin/sh\n[ "$*" = "--user --quiet is-enabled ostrel3.service" ]\n' >"$work/unit-enabled/systemctl"
chmod +x "$work/unit-enabled/systemctl"
PATH="$work/unit-enabled:$PATH" timeout 5 "$root/usr/bin/ostrel3-watchdog" --autostart -tray ||
  fail "the watchdog did not step aside for the enabled user unit"

# The machine-wide settings: the master password and a shipped SLF layout, named relative to the
# program folder.
hash=$(printf %s secret | sha1sum | cut -d' ' -f1)
[ -d "$root/etc/ostrel3" ] || fail "no /etc/ostrel3 in the package"
printf '[Security]\r\npasswordHash=%s\r\n[General]\r\nLayoutMode=0\r\nLayoutFile=layouts/slf/daylight.slf\r\n' \
  "$hash" >"$root/etc/ostrel3/settings.ini"

start_display 1280x1024x24
"$root/usr/bin/ostrel3" >>"$work/agent.out" 2>&1 &
agent_pids+=($!)
wait_for '[ -n "$(lock_window)" ]' 20 || fail "the installed agent did not lock"
geometry=$(xdotool getwindowgeometry "$(lock_window)")
echo "$geometry" | grep -q "Geometry: 1280x1024" || fail "lock form does not cover the screen: $geometry"
sky=$("$bin_dir/screen_shot" image "$root/usr/share/ostrel3/layouts/slf/daylight_sky.jpg" 5 5)
wait_for '[ "$("$bin_dir/screen_shot" colour 5 5)" = "$sky" ]' 20 ||
  fail "the screen does not show the shipped layout's sky ($sky): $("$bin_dir/screen_shot" colour 5 5)"

wait_for_focus 'Ostrel 3.0' || fail "the lock form did not take the keyboard"
xdotool key Tab
xdotool type --delay 15 secret
xdotool key Return
wait_for "log_text | grep -q 'Ostrel Shutdown'" 10 ||
  fail "the password of /etc/ostrel3/settings.ini did not end the session"
# It stays in the tray: ended here, so that nobody's agent may have the remote-control port.
kill "${agent_pids[-1]}"
wait_for "! kill -0 ${agent_pids[-1]}" 10 || fail "the root agent did not end"

# An ordinary user: the shipped files and /etc/ostrel3 are not theirs to write.
printf '[Security]\r\npasswordHash=%s\r\n' "$hash" >"$root/etc/ostrel3/settings.ini"
user_home="$work/nobody"
mkdir -p "$user_home/run"
chmod 700 "$user_home/run"
chown -R nobody:nogroup "$user_home"
chmod 711 "$work"
chmod 755 "$root"  # as a package installs them, whatever the test's umask
chmod 644 "$root/etc/ostrel3/settings.ini"
user_data="$user_home/.local/share/Ostrel 3.0"
user_log() { cat "$user_data"/Logs/*.txt 2>/dev/null; }
touch "$work/before-user-run"
sleep 1  # the marker's second is over: whatever is written from now on is newer
env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$user_home" XDG_RUNTIME_DIR="$user_home/run" \
  setpriv --reuid=nobody --regid=nogroup --clear-groups "$root/usr/bin/ostrel3" -savedebug \
  >>"$work/agent.out" 2>&1 &
agent_pids+=($!)
wait_for "user_log | grep -q 'Ostrel Ready'" 20 || fail "the agent run by nobody did not lock: $(user_log | tail -5)"
wait_for "[ -f '$user_data/~bluegeneric.html' ]" 10 ||
  fail "no substituted copy of the default layout in nobody's data folder"
grep -q '<base href="file://'"$root"'/usr/share/ostrel3/layouts/html/">' "$user_data/~bluegeneric.html" ||
  fail "the copy does not find the layout's folder"
# The page's blue: neither the lock form's black nor the browser's white before a page is in.
page_colour() { "$bin_dir/screen_shot" colour 20 20; }
wait_for '[[ ! "$(page_colour)" =~ ^#(000000|ffffff)$ ]]' 30 ||
  fail "the default page did not paint for nobody: $(page_colour)"
[ -n "${OSTREL_SHOT:-}" ] && "$bin_dir/screen_shot" "$OSTREL_SHOT"
written=$(find "$root/usr" "$root/etc" -newer "$work/before-user-run")
[ -z "$written" ] || fail "nobody's agent wrote into the installed folders: $written"
sleep 1
# No box (as one saying the copy cannot be written) stands over the page and takes the keys.
wait_for_focus 'Ostrel 3.0' || fail "the lock form did not take nobody's keyboard: $(focused_title)"
xdotool type --delay 15 secret
xdotool key Return
wait_for "user_log | grep -q 'Ostrel Shutdown'" 10 || fail "the default page's form did not unlock"
# The session's end saves the settings: the machine-wide file is not nobody's, and the log says so.
wait_for "user_log | grep -qF 'Settings could not be saved to $root/etc/ostrel3/settings.ini'" 5 ||
  fail "a settings save that failed was passed over"
echo "installed from both packages: --version, --help, man pages; the agent locked with the shipped layout, as root and as nobody"
