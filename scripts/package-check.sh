#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the Debian packages, checks them with lintian, installs them with
# apt-get, runs the installed-package tests of debian/tests against them
# (autopkgtest on this machine) and removes the packages again.
#
# The packages are built from a copy of the source tree in a temporary
# folder, so neither the tree nor its parent folder gets build files.
# REVISION, when set, packages that commit (for example HEAD) instead of the
# working tree. OUT_DIR, when set, keeps the built packages and the lintian
# report.
# Uses apt-get, through sudo when not run as root.
set -eu
cd "$(dirname "$0")/.."
src=$PWD
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

packages=$(sed -n 's/^Package: *//p' debian/control)
work=$(mktemp -d "${TMPDIR:-/tmp}/vestra-packages.XXXXXX")
installed=no
cleanup() {
    status=$?
    if [ "$installed" = yes ]; then
        echo "== removing the packages"
        # shellcheck disable=SC2086
        $SUDO apt-get purge -y $packages >/dev/null || status=1
    fi
    rm -rf "$work"
    exit $status
}
trap cleanup EXIT
trap 'exit 130' INT TERM

. "$src/scripts/copy-tree.sh"

start=$(date +%s)
echo "== building the packages in $work"
copy_tree "$work/build/vestra-control-center"
(cd "$work/build/vestra-control-center" \
    && DEB_BUILD_OPTIONS="parallel=2 noddebs ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -b -us -uc) \
    > "$work/build.log" 2>&1 || { tail -n 60 "$work/build.log"; exit 1; }
mkdir "$work/debs"
mv "$work"/build/*.deb "$work"/build/*.changes "$work"/build/*.buildinfo "$work/debs/"
# The build tree goes before the tests, so nothing can be found in it.
rm -rf "$work/build"
ls -l "$work/debs"
echo "== built in $(($(date +%s) - start)) s"

echo "== lintian"
lintian_status=0
lintian --fail-on error --display-info --pedantic "$work"/debs/*.changes > "$work/debs/lintian.txt" 2>&1 \
    || lintian_status=$?
cat "$work/debs/lintian.txt"
if [ "$lintian_status" -ne 0 ]; then
    echo "lintian found errors in the packages" >&2
    exit 1
fi

echo "== installing"
installed=yes
# shellcheck disable=SC2046
$SUDO apt-get install -y --no-install-recommends $(ls "$work"/debs/*.deb)
if [ -n "${OUT_DIR:-}" ]; then
    mkdir -p "$OUT_DIR" && cp "$work"/debs/* "$OUT_DIR/"
fi

echo "== installed-package tests"
copy_tree "$work/tests/vestra-control-center"
# The packages are installed already: autopkgtest runs debian/tests on this
# machine against them.
autopkgtest --no-built-binaries --output-dir "$work/autopkgtest" \
    "$work/tests/vestra-control-center/" -- null

echo "== packages built, checked, installed and tested in $(($(date +%s) - start)) s"
