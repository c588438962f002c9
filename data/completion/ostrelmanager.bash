# Bash completion for ostrelmanager: commands, options, and the computer names of the last
# discovery, which the console keeps in "$XDG_DATA_HOME/Ostrel 3.0/manager-names.txt".
# Source it, or install it as /usr/share/bash-completion/completions/ostrelmanager.

_ostrelmanager() {
  local cur="${COMP_WORDS[COMP_CWORD]}"
  local commands="discover scan status lock unlock message standby hibernate halt shutdown wake
    layouts logs log userlist update-script web events"
  local valued="--user --layout --from --subject --text --month --date --broadcast
    --scan-timeout --udp-timeout --http-timeout --read-timeout --parallel --action --comment
    --timeout --port"
  local flags="--all --json --verbose --hidden --visible --force --help --version"
  COMPREPLY=()

  # An option's value: the actions of --action, nothing for the others.
  local previous="${COMP_WORDS[COMP_CWORD - 1]}"
  if [ "$previous" = "--action" ]; then
    mapfile -t COMPREPLY < <(compgen -W "logoff restart shutdown" -- "$cur")
    return 0
  fi
  [[ " ${valued//$'\n'/ } " == *" $previous "* ]] && [ "$COMP_CWORD" -gt 1 ] && return 0
  if [[ "$cur" == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$valued $flags" -- "$cur")
    return 0
  fi

  # The words before this one that are neither options nor their values.
  local i word positional=()
  for ((i = 1; i < COMP_CWORD; i++)); do
    word="${COMP_WORDS[i]}"
    if [[ " ${valued//$'\n'/ } " == *" $word "* ]]; then
      ((i++))
    elif [[ "$word" != -* ]]; then
      positional+=("$word")
    fi
  done

  local names="${XDG_DATA_HOME:-$HOME/.local/share}/Ostrel 3.0/manager-names.txt"
  case "${positional[0]:-}" in
    "") mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$cur") ;;
    discover | events | scan | wake | web) ;;
    update-script)
      if [ "${#positional[@]}" -eq 1 ]; then
        mapfile -t COMPREPLY < <(compgen -W "view run" -- "$cur")
      elif [ -r "$names" ]; then
        mapfile -t COMPREPLY < <(compgen -W "$(cat "$names")" -- "$cur")
      fi
      ;;
    *) [ -r "$names" ] && mapfile -t COMPREPLY < <(compgen -W "$(cat "$names")" -- "$cur") ;;
  esac
  return 0
}
complete -F _ostrelmanager ostrelmanager
