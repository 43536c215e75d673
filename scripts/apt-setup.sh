# SPDX-License-Identifier: MIT
# shellcheck shell=sh
# Sourced by the scripts that install Debian packages (not run on its own).
# $SUDO runs apt-get as root; apt_install PACKAGES... refreshes the package
# index, unless a run of one of these scripts refreshed it within the hour,
# and installs PACKAGES without their recommendations.
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

apt_install() {
    if [ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*_Packages*' -mmin -60 2>/dev/null | head -n 1)" ]; then
        $SUDO apt-get update
    fi
    $SUDO apt-get install -y --no-install-recommends "$@"
}
