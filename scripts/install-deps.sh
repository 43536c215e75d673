#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs every Debian package needed to build, run and test the plug-in.
# The last lines are the desktops the end-to-end tests run in (tests/sessions):
# GNOME Shell with GNOME Settings, KWin with System Settings and its sound,
# Bluetooth and network modules (System Settings needs Qt's Wayland platform,
# the KCoreAddons QML module and Plasma's Qt integration to start on Wayland),
# and the real power-profiles-daemon and NetworkManager.
set -eu
# With "build" only what compiling needs (compilers, Qt, the libraries'
# headers); with "run" only what running and testing needs (sound servers,
# X, buses, the screen reader, the desktops). CI installs the first, then the
# second in the background while it compiles. With no argument, both.
# With "demo" only what scripts/demo.sh needs: the compiler, CMake and Ninja,
# Qt 5 with its SVG module, the headers of the system backend's libraries
# (the whole tree is configured) and the Chinese font the card pictures are
# drawn with; no Qt 6, no Linguist tools, no test services.
part=${1:-all}
case $part in
    demo|build|run|all) ;;
    *) echo "usage: $0 [demo|build|run|all]" >&2; exit 2 ;;
esac
. "$(dirname "$0")/apt-setup.sh"
set --
if [ "$part" = demo ]; then
    apt_install build-essential cmake ninja-build pkg-config \
        qtbase5-dev qtbase5-dev-tools libqt5svg5-dev \
        libpulse-dev libglib2.0-dev libx11-dev \
        fonts-noto-cjk
    exit 0
fi
if [ "$part" != run ]; then
    set -- "$@" \
        build-essential cmake ninja-build ccache pkg-config git doxygen \
        qtbase5-dev qtbase5-dev-tools libqt5svg5-dev qttools5-dev qttools5-dev-tools \
        qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools \
        libpulse-dev libglib2.0-dev libx11-dev libxkbfile-dev \
        clang libclang-rt-14-dev llvm
fi
if [ "$part" != build ]; then
    set -- "$@" \
        pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber \
        libglib2.0-bin gsettings-desktop-schemas dconf-gsettings-backend \
        x11-xkb-utils xvfb xauth \
        dbus dbus-x11 python3 python3-dbusmock python3-gi \
        at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-xlib xdotool \
        orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng python3-speechd locales \
        fonts-noto-cjk \
        valgrind \
        gnome-shell gnome-control-center power-profiles-daemon network-manager \
        kwin-wayland systemsettings qtwayland5 qml-module-org-kde-kcoreaddons plasma-integration \
        plasma-pa bluedevil plasma-nm
fi
apt_install "$@"
[ "$part" != build ] || exit 0
# The screen-reader test hears Orca speak Chinese: it needs the zh_CN.UTF-8
# locale, which a fresh machine has not generated.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; then
    $SUDO localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
fi
