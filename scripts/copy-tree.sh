# SPDX-License-Identifier: MIT
# Sourced by the packaging scripts (not run on its own).
#
# copy_tree DIR: copies the source tree in $src into DIR: the tracked files
# and the new ones that are not ignored, that is what would be committed,
# without any build folder; with REVISION set, that commit instead.
copy_tree() {
    mkdir -p "$1"
    if [ -n "${REVISION:-}" ]; then
        git -C "$src" archive "$REVISION" | tar -xf - -C "$1"
        return
    fi
    git -C "$src" ls-files -z --cached --others --exclude-standard \
        | (cd "$src" && xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) \
        | (cd "$src" && tar --null -T - -cf -) | tar -xf - -C "$1"
}
