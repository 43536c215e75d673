# SPDX-License-Identifier: MIT
# shellcheck shell=sh
# Sourced by the build scripts (not run on its own), from the top of the tree.
#
# The compiler cache: ccache keeps its objects in the home folder
# ($CCACHE_DIR, default ~/.ccache), so that a build reuses what any earlier
# build on this machine compiled with the same flags, whatever folder the
# tree was in: paths below the tree's parent folder ($CCACHE_BASEDIR) are
# made relative before they are hashed, and CMakeLists.txt maps the tree to
# "." in the debug information, so that it names no folder either. Set
# CCACHE_DISABLE=1 to build without the cache.
if command -v ccache >/dev/null 2>&1; then
    CCACHE_DIR=${CCACHE_DIR:-$HOME/.ccache}
    CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$PWD")}
    CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
    export CCACHE_DIR CCACHE_BASEDIR CCACHE_MAXSIZE
fi

# cc_configure DIR [cmake args...]: configures the tree in DIR, with Ninja when
# it is installed (a folder configured before keeps its generator) and
# through ccache when that is installed.
cc_configure() {
    cc_dir=$1
    shift
    if [ ! -f "$cc_dir/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then
        set -- -G Ninja "$@"
    fi
    if command -v ccache >/dev/null 2>&1; then
        set -- -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@"
    fi
    cmake -S . -B "$cc_dir" "$@"
}
