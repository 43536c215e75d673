#!/bin/sh
# SPDX-License-Identifier: MIT
# Compiler launcher of the target that makes the suites' precompiled header:
#
#   fresh-pch.sh [LAUNCHER...] COMPILER ARGUMENTS...
#
# removes the header's previous build (the file after -o) and then runs the
# rest of its command line: the build's own launcher with the compiler
# behind it, or the compiler alone when the build has no launcher.
# Left there, the old header would be read while the new one is made (GCC
# and clang use FILE.gch or FILE.pch in place of an included FILE), and since
# no two builds of a precompiled header are alike, the compiler cache would
# file the new header under the old one's contents: a build in a fresh folder
# (CI in a new clone) would then never find it.
if [ $# -eq 0 ] || [ -z "$1" ]; then
    echo "fresh-pch.sh: no compiler command (usage: fresh-pch.sh [LAUNCHER...] COMPILER ARGUMENTS...)" >&2
    exit 2
fi
prev=
for arg in "$@"; do
    if [ "$prev" = -o ]; then
        case $arg in
            *.gch|*.pch) rm -f "$arg" ;;
        esac
    fi
    prev=$arg
done
exec "$@"
