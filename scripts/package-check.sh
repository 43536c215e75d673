#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the Debian packages, checks them with lintian, installs them with
# apt-get, runs the installed-package tests of debian/tests against them
# (autopkgtest on this machine) and removes the packages again.
#
# The packages are built from a copy of the source tree outside the tree,
# so neither the tree nor its parent folder gets build files. When ccache is
# installed the build goes through it, in a folder of fixed name
# (~/.cache/vestra-control-center/package-build): every compile command is
# then the one an earlier package build ran, and the cache hands back the
# objects that build's compiler made, so the packages are the ones an uncached
# build makes. While another package build holds that folder, this one builds
# in its temporary folder instead.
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
cached=no
build=$work/build
cleanup() {
    status=$?
    if [ "$installed" = yes ]; then
        echo "== removing the packages"
        # shellcheck disable=SC2086
        $SUDO apt-get purge -y $packages >/dev/null || status=1
    fi
    if [ "$cached" = yes ]; then rm -rf "$build"; fi
    rm -rf "$work"
    exit $status
}
trap cleanup EXIT
trap 'exit 130' INT TERM

. "$src/scripts/copy-tree.sh"

if command -v ccache >/dev/null 2>&1 && command -v flock >/dev/null 2>&1; then
    cache_home=${XDG_CACHE_HOME:-$HOME/.cache}/vestra-control-center
    mkdir -p "$cache_home"
    exec 9>"$cache_home/package-build.lock"
    if flock -n 9; then
        build=$cache_home/package-build
        cached=yes
        rm -rf "$build"
    fi
fi

start=$(date +%s)
echo "== building the packages in $build"
copy_tree "$build/vestra-control-center"
(cd "$build/vestra-control-center" \
    && if [ "$cached" = yes ]; then
           # CMake takes the launchers from the environment. debhelper gives
           # the build a home folder of its own, hence the cache's full path;
           # no path is made relative (CCACHE_BASEDIR), so each compile runs
           # exactly as without the cache.
           CCACHE_DIR=${CCACHE_DIR:-$HOME/.ccache} CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
           export CCACHE_DIR CCACHE_MAXSIZE
           CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
           export CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
           unset CCACHE_BASEDIR
       fi \
    && DEB_BUILD_OPTIONS="parallel=2 noddebs ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -b -us -uc) \
    > "$work/build.log" 2>&1 || { tail -n 60 "$work/build.log"; exit 1; }
mkdir "$work/debs"
mv "$build"/*.deb "$build"/*.changes "$build"/*.buildinfo "$work/debs/"
# The build tree goes before the tests, so nothing can be found in it.
rm -rf "$build"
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
