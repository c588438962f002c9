# Real agents in network namespaces of their own. Source it and set `bin_dir` and `netns_work`
# (a folder for the agents' homes); `netns_cleanup` stops the agents and removes the namespaces.
netns_agent_pids=()
netns_names=()

# The name server every host is given: an address of TEST-NET-1 that no namespace owns.
netns_name_server=192.0.2.53

netns_cleanup() {
  for pid in "${netns_agent_pids[@]}"; do { kill -9 "$pid" && wait "$pid"; } 2>/dev/null || true; done
  for ns in "${netns_names[@]}"; do ip netns delete "$ns" 2>/dev/null || true; done
}

# Creates namespace NS joined to this namespace by a veth pair whose near end is LINK; its eth0
# has ADDRESS (with its prefix length, "10.77.0.11/24") and the default route, through GATEWAY
# when given, else straight out of eth0. The caller connects LINK (a bridge port, a host route
# or the gateway's address).
netns_add_host() {
  local ns="$1" link="$2" address="$3" gateway="${4:-}"
  ip netns add "$ns"
  netns_names+=("$ns")
  ip link add "$link" type veth peer name eth0 netns "$ns"
  ip link set "$link" up
  ip -n "$ns" link set lo up
  ip -n "$ns" addr add "$address" dev eth0
  ip -n "$ns" link set eth0 up
  if [ -n "$gateway" ]; then
    ip -n "$ns" route add default via "$gateway"
  else
    ip -n "$ns" route add default dev eth0 2>/dev/null || true
  fi
}

# Routes RANGE ("10.78.0.0/16") into a new sink namespace NS that drops it on a blackhole
# route: connections to it vanish without an answer and really time out. Uses 10.79.0.0/30 for
# the link; more specific routes (a connected /24, host routes) still win.
netns_add_sink() {
  local ns="$1" range="$2"
  ip netns add "$ns"
  netns_names+=("$ns")
  ip link add vsink type veth peer name eth0 netns "$ns"
  ip addr add 10.79.0.1/30 dev vsink
  ip link set vsink up
  ip -n "$ns" addr add 10.79.0.2/30 dev eth0
  ip -n "$ns" link set eth0 up
  ip netns exec "$ns" sysctl -qw net.ipv4.ip_forward=1
  ip -n "$ns" route add blackhole "$range"
  ip route add "$range" via 10.79.0.2
}

# Runs the command in namespace NS (this one when empty) as host HOST, as a workstation in the
# field may be: a host name of its own (a UTS namespace) that no hosts file names, and a name
# server out of reach. Environment settings may come before the command. It replaces the calling
# shell, so call it in the background (`$!` is then the command's process) or in a subshell.
netns_exec_host() {
  local ns="$1" host="$2" in_ns=()
  shift 2
  [ -z "$ns" ] || in_ns=(ip netns exec "$ns")
  printf '127.0.0.1 localhost\n' >"$netns_work/hosts"
  printf 'nameserver %s\n' "$netns_name_server" >"$netns_work/resolv.conf"
  exec "${in_ns[@]}" unshare --uts --mount sh -c "mount --bind '$netns_work/hosts' /etc/hosts &&
    mount --bind '$netns_work/resolv.conf' /etc/resolv.conf && hostname '$host' && exec env \"\$@\"" \
    sh "$@"
}

# A home for host HOST's agent under `netns_work`: program, data, config and runtime folders and
# the layouts, its settings.ini with the master password "secret" and the lines given.
netns_agent_home() {
  local home="$netns_work/$1"
  mkdir -p "$home/prog" "$home/data" "$home/config" "$home/run"
  chmod 700 "$home/run"
  cp -r "$bin_dir/layouts" "$home/prog/"
  printf '[Security]\r\npasswordHash=%s\r\n%s' "$(printf %s secret | sha1sum | cut -d' ' -f1)" \
    "$2" >"$home/prog/settings.ini"
}

# The environment of host HOST's agent, for netns_exec_host.
netns_agent_env() {
  local home="$netns_work/$1"
  echo HOME="$home" OSTREL_HOME="$home/prog/" XDG_DATA_HOME="$home/data" \
    XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run"
}

# Starts `ostrel3 -tray` as host HOST in a new namespace NS (see netns_add_host for LINK and
# ADDRESS), with MasterIP MASTER and the master password "secret".
netns_start_agent() {
  local ns="$1" link="$2" address="$3" host="$4" master="$5"
  netns_add_host "$ns" "$link" "$address"
  netns_agent_home "$host" "$(printf 'MasterIP=%s\r\n[General]\r\nLayoutMode=0\r\nLayoutFile=layouts/slf/daylight.slf\r\n' "$master")"
  # shellcheck disable=SC2046
  netns_exec_host "$ns" "$host" $(netns_agent_env "$host") QT_QPA_PLATFORM=offscreen \
    "$bin_dir/ostrel3" -tray >"$netns_work/$host/agent.out" 2>&1 &
  netns_agent_pids+=($!)
}

# The lab of the console tests: a bridge br0 at 10.77.0.1/24 in this namespace, which the
# limited broadcast leaves through, and one agent per number given (N: host "agentN" at
# 10.77.0.1N, namespace "ostrel$$-N", link "vethN") on it with this namespace as its master.
netns_bridge_lab() {
  ip link set lo up
  ip link add br0 type bridge
  ip addr add 10.77.0.1/24 dev br0
  ip link set br0 up
  ip route add default dev br0
  local i
  for i in "$@"; do
    netns_start_agent "ostrel$$-$i" "veth$i" "10.77.0.1$i/24" "agent$i" 10.77.0.1
    ip link set "veth$i" master br0
  done
}

# The console's own program folder with the accounts "administrator" (password "secret", Admin)
# and "intruder" ("guess", Unlock), which no agent knows.
netns_console_home() {
  mkdir -p "$1"
  printf '[administrator]\r\nPassword=%s\r\nPermissions=2\r\n[intruder]\r\nPassword=%s\r\nPermissions=1\r\n' \
    "$(printf %s secret | sha1sum | cut -d' ' -f1)" "$(printf %s guess | sha1sum | cut -d' ' -f1)" \
    >"$1/userlist.dat"
}
