#!/bin/sh
# SPDX-License-Identifier: MIT
# Configures and builds the project in ./build (or $BUILD_DIR), with Ninja and
# through the compiler cache when they are installed (scripts/build-setup.sh).
set -eu
cd "$(dirname "$0")/.."
. ./scripts/build-setup.sh
BUILD_DIR=${BUILD_DIR:-build}
cc_configure "$BUILD_DIR" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "$@"
cmake --build "$BUILD_DIR" -j2
