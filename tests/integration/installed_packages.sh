#!/usr/bin/env bash
# The Debian packages as installed: both unpacked into a scratch root, the programs answer
# --version and --help, the agent started with no switches from ROOT/usr/bin takes its settings
# from ROOT/etc/ostrel3 and covers the screen with a layout shipped in ROOT/usr/share/ostrel3
# (the program-folder rule finds ROOT from the executable's path), and both man pages render
# without a warning.
set -euo pipefail
# Its own network namespace: the agent's remote control must not meet another test's.
. "$(dirname "$0")/lib/private_network.sh"
bin_dir="$1"
build="$(cd "$bin_dir/.." && pwd)"
. "$(dirname "$0")/lib/agent_env.sh"
unset OSTREL_HOME  # the installed layout, not one folder

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.txt" 2>&1 ||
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

# The autostart entry's watchdog leaves the agent to the systemd user unit when that is enabled.
grep -qx 'Exec=ostrel3-watchdog --autostart -tray' "$root/etc/xdg/autostart/ostrel3-watchdog.desktop" ||
  fail "the autostart entry does not run the watchdog"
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
echo "installed from both packages: --version, --help, man pages; the agent locked with the shipped layout"
