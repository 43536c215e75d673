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
# The package index is refreshed unless a run of this or install-deps.sh
# refreshed it within the hour.
if [ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*_Packages*' -mmin -60 2>/dev/null | head -n 1)" ]; then
    $SUDO apt-get update
fi
$SUDO apt-get install -y --no-install-recommends \
    debhelper dpkg-dev lintian autopkgtest python3
