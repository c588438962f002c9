# The tray controller's tests: an agent in the tray of a desktop without a notification area, where
# a balloon is a line on the controller console (the debug file). Source it after agent_env.sh.

debug_file="$work/data/Ostrel 3.0/ostrel3_debug.txt"
user="$(id -un)"
ready_text="Ostrel 3.0: Double click or press Ctrl + Alt + S to lock system."

count() { log_text | grep -c -F -- "$1" || true; }
console_count() { grep -a -c -F -- "$1" "$debug_file" 2>/dev/null || true; }
# settings.ini with the master password "secret", the single-user SLF layout, no away-message
# prompt, and the idle watch on with the lock time given or off.
tray_settings() {
  local hash idle=0
  hash=$(printf %s secret | sha1sum | cut -d' ' -f1)
  [ "$1" = 0 ] || idle=1
  printf '[General]\r\nLayoutMode=0\r\nLayoutFile=layouts/slf/midnight.slf\r\n' >"$work/prog/settings.ini"
  printf '[Security]\r\npasswordHash=%s\r\nidleLock=%s\r\nlockTime=%s\r\n' "$hash" "$idle" "$1" \
    >>"$work/prog/settings.ini"
  printf '[Messages]\r\nPromptForAwayMsg=0\r\n' >>"$work/prog/settings.ini"
}
# Starts `ostrel3 -tray -savedebug` (its pid in `agent`) and waits for its tray balloon.
start_tray_agent() {
  start_agent -tray -savedebug
  agent=${agent_pids[-1]}
  wait_for "[ \$(console_count '$ready_text') -ge 1 ]" 15 || fail "no tray balloon line"
}
# True unless the latest lock reported its input lost ("Another program holds the
# ...", "... not held by the lock; retrying") and has not reported it held again since.
lock_holds_input() {
  log_text | awk '/\*unMain\.Startup;/ { lost = 0 }
    /\] (Another program holds the |Keyboard and mouse are not held by the lock)/ { lost = 1 }
    /\] Keyboard and mouse are held by the lock/ { lost = 0 }
    END { exit lost }'
}
# Types the password once the lock holds the keyboard: while another program holds it (the hot
# key's own grab until the key is let go) the screen says not to type, and keys go elsewhere.
unlock() {
  local closed; closed=$(count 'end CloseMainForm')
  wait_for lock_holds_input || fail "the lock did not get the keyboard"
  xdotool type --delay 15 secret
  xdotool key Return
  wait_for "[ \$(count 'end CloseMainForm') -gt $closed ]" || fail "the right password did not end the lock"
  wait_for '[ -z "$(lock_window)" ]' || fail "lock form still up after the session ended"
}
