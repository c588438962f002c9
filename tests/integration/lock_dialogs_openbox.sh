#!/usr/bin/env bash
# The lock's own dialogs show above it and take typing under openbox (lib/lock_dialogs.sh).
set -euo pipefail
bin_dir="$1"
wm=openbox
. "$(dirname "$0")/lib/lock_dialogs.sh"
