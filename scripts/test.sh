#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the project and runs the whole test suite with CTest. Arguments go
# to CMake (e.g. BUILD_DIR=build-qt6 ./scripts/test.sh -DCC_QT_MAJOR=6).
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh "$@"
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j2
