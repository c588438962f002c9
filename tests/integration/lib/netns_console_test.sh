# The start of a console test with real hosts in network namespaces: the script runs again in a
# private network namespace of its own, then has the agent environment (agent_env.sh) and the
# namespace helpers (netns_agents.sh), with `netns_work` set and both cleaned up on exit. Source
# it first thing, with the bin folder as the script's first argument.
if [ -z "${OSTREL_TEST_NETNS:-}" ]; then
  exec env OSTREL_TEST_NETNS=1 unshare -n bash "$0" "$@"
fi
bin_dir="$1"
. "$(dirname "${BASH_SOURCE[0]}")/agent_env.sh"
. "$(dirname "${BASH_SOURCE[0]}")/netns_agents.sh"
netns_work="$work"
trap 'netns_cleanup; cleanup' EXIT
