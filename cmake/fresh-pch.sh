#!/bin/sh
# SPDX-License-Identifier: MIT
# Compiler launcher of the target that makes the suites' precompiled header:
# removes the header's previous build before the compiler makes it again.
# Left there, it would be read while the new one is made (GCC and clang use
# FILE.gch or FILE.pch in place of an included FILE), and since no two
# builds of a precompiled header are alike, the compiler cache would file
# the new header under the old one's contents: a build in a fresh folder
# (CI in a new clone) would then never find it.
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
