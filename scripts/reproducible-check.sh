#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks that the Debian packages build reproducibly: builds them twice from
# copies of the source tree in two different folders, one build after the
# other, with SOURCE_DATE_EPOCH taken from debian/changelog as dpkg does, and
# compares the .debs. Differing packages are compared with diffoscope when
# it is installed (diffoscope-minimal is enough); its reports are kept.
#
# Not part of .ci/run: it builds the packages twice. REVISION, when set,
# builds that commit (for example HEAD) instead of the working tree. OUT_DIR,
# when set, keeps the packages of both builds, their logs and the reports
# (else they go with the temporary folder). Exits 0 when every package is
# identical, 1 when some differ, 2 when a build fails.
set -eu
cd "$(dirname "$0")/.."
src=$PWD

work=$(mktemp -d "${TMPDIR:-/tmp}/vestra-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM
out=${OUT_DIR:-$work/out}
mkdir -p "$out"

. "$src/scripts/copy-tree.sh"

SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l debian/changelog -STimestamp)
export SOURCE_DATE_EPOCH
echo "== SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH ($(date -u -d "@$SOURCE_DATE_EPOCH"))"

# Two builds that differ in what a build should not depend on: the folder
# (name and depth), the time they run at, the time zone, the umask and the
# locale.
build() {
    name=$1 dir=$2 tz=$3 mask=$4 lang=$5
    copy_tree "$dir/vestra-control-center"
    start=$(date +%s)
    echo "== build $name in $dir (TZ=$tz, umask $mask, LANG=$lang)"
    if ! (cd "$dir/vestra-control-center" && umask "$mask" \
            && TZ=$tz LANG=$lang LC_ALL= DEB_BUILD_OPTIONS="parallel=2 noddebs ${DEB_BUILD_OPTIONS:-}" \
                dpkg-buildpackage -b -us -uc) > "$out/build-$name.log" 2>&1; then
        tail -n 60 "$out/build-$name.log"
        exit 2
    fi
    mkdir -p "$out/$name"
    mv "$dir"/*.deb "$out/$name/"
    rm -rf "$dir"
    echo "== build $name done in $(($(date +%s) - start)) s"
}
build first "$work/a/build" UTC 022 C.UTF-8
build second "$work/second/tree/of/the/sources" Asia/Shanghai 002 C

echo "== comparing"
status=0
for deb in "$out"/first/*.deb; do
    name=$(basename "$deb")
    other="$out/second/$name"
    if [ ! -e "$other" ]; then
        echo "only in the first build: $name"
        status=1
        continue
    fi
    if cmp -s "$deb" "$other"; then
        echo "identical  $(sha256sum "$deb" | cut -d' ' -f1)  $name"
        continue
    fi
    status=1
    echo "DIFFERENT  $name"
    sha256sum "$deb" "$other" | sed 's/^/    /'
    if command -v diffoscope >/dev/null; then
        report="$out/${name%.deb}.diffoscope.txt"
        diffoscope --text "$report" "$deb" "$other" >/dev/null 2>&1 || true
        echo "    diffoscope report: $report"
        sed -n '1,60p' "$report" | sed 's/^/    | /'
    fi
done
for deb in "$out"/second/*.deb; do
    [ -e "$out/first/$(basename "$deb")" ] || { echo "only in the second build: $(basename "$deb")"; status=1; }
done
if [ -z "${OUT_DIR:-}" ] && [ "$status" -ne 0 ]; then
    echo "(set OUT_DIR to keep the packages and the reports)"
fi
if [ "$status" -eq 0 ]; then
    echo "== the two builds are identical"
else
    echo "== the builds differ"
fi
exit $status
