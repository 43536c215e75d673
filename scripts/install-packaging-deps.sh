#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs the Debian packaging tools that scripts/package-check.sh uses:
# debhelper and dpkg-dev build the packages, lintian checks them, autopkgtest
# runs debian/tests against the installed packages. The build dependencies
# themselves come from scripts/install-deps.sh.
set -eu
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends \
    debhelper dpkg-dev lintian autopkgtest python3
