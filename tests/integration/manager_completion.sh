#!/usr/bin/env bash
# The shell completion shipped beside ostrelmanager: commands, options, update-script's actions
# shutdown's actions and the computer names of the last discovery; nothing after a value option
# or for scan and wake.
set -euo pipefail
bin_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work"
mkdir -p "$work/Ostrel 3.0"
printf 'lab-01\nlab-02\noffice\n' >"$work/Ostrel 3.0/manager-names.txt"
. "$bin_dir/completion/ostrelmanager.bash"

# Completes the words given (the last is the one being typed) and prints the offers.
offers() {
  COMP_WORDS=(ostrelmanager "$@")
  COMP_CWORD=$#
  _ostrelmanager
  echo "${COMPREPLY[*]}"
}
check() {
  local expected="$1"
  shift
  local got
  got="$(offers "$@")"
  [ "$got" = "$expected" ] || { echo "FAIL: ostrelmanager $* -> '$got', expected '$expected'"; exit 1; }
}

check "lock logs log" lo
check "userlist" us
check "--all" lock --al
check "lab-01 lab-02" lock lab
check "lab-01 lab-02" unlock 10.1.2.3 --layout x.slf lab
check "office" message lab-01 --from me of
check "view" update-script v
check "office" update-script run o
check "" lock --user lab
check "" scan 10.
check "shutdown" shu
check "logoff" shutdown lab-01 --action lo
check "lab-01 lab-02" shutdown --force lab
check "" wake lab
rm "$work/Ostrel 3.0/manager-names.txt"
check "" lock lab
echo "completion: commands, options, actions and discovered names"
