#!/bin/sh
# Builds the project and runs the reference host on the simulated backend over
# the sample requests, printing one reply line per request.
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh
state=$(mktemp)
trap 'rm -f "$state"' EXIT
XDG_CONFIG_HOME="$PWD/data/xdg" QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} \
    "${BUILD_DIR:-build}/tools/plugin-host/plugin-host" --backend simulated --state "$state" \
    < data/sample-requests.txt
