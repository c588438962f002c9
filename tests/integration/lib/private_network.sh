# Sourced first by a test that runs in a network namespace of its own: the script starts again
# inside a new one with its loopback up, so that its agents' ports meet no other test's (lock
# pages send their forms to 127.0.0.1:8777).
if [ -z "${OSTREL_TEST_NETNS:-}" ]; then
  exec env OSTREL_TEST_NETNS=1 unshare -n bash "$0" "$@"
fi
ip link set lo up
