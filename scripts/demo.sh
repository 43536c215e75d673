#!/bin/sh
# SPDX-License-Identifier: MIT
# The first minutes with the plug-in: builds only what the demo runs (the
# plug-in, the platform libraries and the reference host), then runs the host
# on the simulated backend, first over the sample requests
# (data/sample-requests.txt), then over sample sentences
# (data/sample-sentences.txt, with --say), printing a readable block per
# request. The cards are saved as pictures and the host's log lines kept in a
# file, both in a folder named at the end.
#
#   scripts/demo.sh [--no-build]
#
# BUILD_DIR: the build directory (default build); BUILD_TYPE: its build type
# when it is configured here (default RelWithDebInfo); DEMO_DIR: the folder
# for the pictures, the log and the simulated settings (default: a new
# temporary folder).
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}

build=yes
case "${1:-}" in
    --no-build) build=no ;;
    "") ;;
    *) echo "usage: $0 [--no-build]" >&2; exit 1 ;;
esac

if [ "$build" = yes ]; then
    # Build messages go to stderr, so standard output holds only the demo.
    {
        . ./scripts/build-setup.sh
        if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
            cc_configure "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
        fi
        cmake --build "$BUILD_DIR" -j2 --target controlcenter plugin-host
    } >&2
fi

host="$BUILD_DIR/tools/plugin-host/plugin-host"
# A Qt 6 build names its host plugin-host-qt6 (CMakeLists.txt).
if [ ! -x "$host" ] && [ -x "$host-qt6" ]; then
    host="$host-qt6"
fi
out=${DEMO_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/vestra-demo.XXXXXX")}
# Only a folder, and in it only files and folders where the demo writes: a
# device or a FIFO there is never removed, replaced or written through.
if [ -e "$out" ] && [ ! -d "$out" ]; then
    echo "demo.sh: $out is not a folder" >&2
    exit 1
fi
mkdir -p "$out"
for kept in plugin-host.log state.json; do
    if { [ -e "$out/$kept" ] || [ -L "$out/$kept" ]; } && [ ! -f "$out/$kept" ]; then
        echo "demo.sh: $out/$kept is not a regular file" >&2
        exit 1
    fi
done
for kept in request-cards sentence-cards; do
    if [ -e "$out/$kept" ] && [ ! -d "$out/$kept" ]; then
        echo "demo.sh: $out/$kept is not a folder" >&2
        exit 1
    fi
done
# Only what an earlier demo left there.
rm -rf "$out/request-cards" "$out/sentence-cards" "$out/plugin-host.log" "$out/state.json"
log="$out/plugin-host.log"

# The host of the build tree takes the page mapping shipped in data/xdg by
# itself; the simulated settings start from their defaults and are kept in
# state.json.
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
run_host() {
    "$host" --backend simulated --state "$out/state.json" --pretty "$@" 2>>"$log"
}

echo "Sample requests (data/sample-requests.txt), as the assistant sends them:"
echo
run_host --card-png "$out/request-cards" < data/sample-requests.txt
echo "Sample sentences (data/sample-sentences.txt), with --say:"
echo
run_host --card-png "$out/sentence-cards" --say < data/sample-sentences.txt

echo "Card pictures: $out/request-cards/ and $out/sentence-cards/"
echo "Log lines:     $log"
echo "Settings:      $out/state.json"
echo
echo "Try your own sentence:"
echo "  $host --pretty --say 把亮度调到百分之六十"
