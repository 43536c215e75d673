#!/bin/sh
# Builds the project and runs the reference host on the simulated backend over
# the sample requests, printing one reply line per request. The plug-in reads
# the configuration shipped in data/xdg; the simulated settings start from
# their defaults in a state file that is removed afterwards.
set -eu
cd "$(dirname "$0")/.."
# Build messages go to stderr, so standard output holds only the replies.
./scripts/build.sh >&2
state_dir=$(mktemp -d)
trap 'rm -rf "$state_dir"' EXIT
XDG_CONFIG_HOME="$PWD/data/xdg" QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} \
    "${BUILD_DIR:-build}/tools/plugin-host/plugin-host" --backend simulated --state "$state_dir/state.json" \
    < data/sample-requests.txt
