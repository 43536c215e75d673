#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs the Debian packaging tools that scripts/package-check.sh uses:
# debhelper and dpkg-dev build the packages, lintian checks them, autopkgtest
# runs debian/tests against the installed packages. The build dependencies
# themselves come from scripts/install-deps.sh.
set -eu
. "$(dirname "$0")/apt-setup.sh"
apt_install debhelper dpkg-dev lintian autopkgtest python3
