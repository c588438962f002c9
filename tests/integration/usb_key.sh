#!/usr/bin/env bash
# Removable drives reported by UDisks2 (python3-dbusmock on a private bus): a stick without a
# portable copy does nothing in the tray; one whose copy says lockOnInsert locks the workstation;
# a stick without a copy inserted while locked offers to prepare it; removals are logged.
set -euo pipefail
bin_dir="$1"
. "$(dirname "$0")/lib/agent_env.sh"
. "$(dirname "$0")/lib/tray_agent.sh"
start_mocks "$(dirname "$0")/../support/udisks2_drives.py:org.freedesktop.UDisks2"
udisks() {  # a call of the mock's manager, its closing parenthesis left out
  on_bus "bus.get_object('org.freedesktop.UDisks2', '/org/freedesktop/UDisks2').$1,
    dbus_interface='org.freedesktop.UDisks2.Manager')"
}
stick() {  # name, mount point
  mkdir -p "$2"
  udisks "Plug('$1', True, 'usb'"
  udisks "Mount('$1', '$2'"
}

mkdir -p "$work/media/KEY/Ostrel2Go"
printf '[USB]\r\nlockOnInsert=1\r\nunlockOnInsert=1\r\n' >"$work/media/KEY/Ostrel2Go/settings.ini"
start_display 1024x768x24
tray_settings 0
printf '[Logging]\r\nLogCDinsertion=1\r\n' >>"$work/prog/settings.ini"
sed -i 's/^idleLock=/USBprompt=1\r\nidleLock=/' "$work/prog/settings.ini"
DBUS_SYSTEM_BUS_ADDRESS="$bus" start_tray_agent

stick sdb "$work/media/PLAIN"
sleep 1
[ -z "$(lock_window)" ] || fail "a stick without a portable copy locked"
stick sdc "$work/media/KEY"
wait_for '[ -n "$(lock_window)" ]' 10 || fail "the key stick did not lock"
wait_for "log_text | grep -q 'Locked by USB Drive insertion'" || fail "no lock line"

stick sdd "$work/media/BLANK"
wait_for "xdotool search --name '^Removable Media detected$' >/dev/null" 10 ||
  fail "no offer to prepare the blank stick"
wait_for_focus 'Removable Media detected' || fail "the offer has no keyboard"
xdotool key Escape
wait_for "! xdotool search --name '^Removable Media detected$' >/dev/null" 10 ||
  fail "the offer stayed"

udisks "Unplug('sdc'"
wait_for "log_text | grep -q 'USB Removed: usb (SanDisk Cruzer)'" || fail "removal not logged"
[ ! -e "$work/media/BLANK/Ostrel2Go" ] || fail "the blank stick was written without a yes"
echo "usb key: a prepared stick locks, a blank one is offered while locked, removal is logged"
