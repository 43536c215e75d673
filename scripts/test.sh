#!/bin/sh
# Builds the project and runs the whole test suite with CTest.
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j2
