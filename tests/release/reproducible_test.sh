#!/usr/bin/env bash
# Builds the release twice, from two clones of the last commit in folders of
# different paths, at different times of day (one on a clock 13 hours ahead),
# in different time zones, locales and umasks, and compares every artefact
# byte for byte; builds the Debian package a third time from the source
# archive and compares it too; then checks the hardening of the packaged
# program.   tests/release/reproducible_test.sh
set -euo pipefail
source "$(dirname "$0")/../../tools/desktop.sh"
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/factorial-reproducible.XXXXXX)
# KEEP=1 keeps the builds for a closer look.
[[ -n ${KEEP:-} ]] && echo "builds in $work" || trap 'rm -rf "$work"' EXIT

if ! git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
    echo "SKIP: not a clone, so there is no commit to build twice"
    exit 0
fi
if [[ -n $(git -C "$source" status --porcelain --untracked-files=no) ]]; then
    echo "note: uncommitted changes are not part of this check, which builds the last commit"
fi
first=$work/first/factorial
second=$work/second/a/longer/path/factorial-src
git clone -q --no-hardlinks "$source" "$first"
git clone -q --no-hardlinks "$source" "$second"
# Both at once, each saying what it did only when it fails.
(cd "$first" && umask 022 && TZ=UTC LC_ALL=C.UTF-8 tools/release.sh out) >"$work/first.log" 2>&1 &
first_build=$!
(cd "$second" && umask 002 && TZ=Asia/Kolkata LC_ALL=ru_RU.UTF-8 faketime -f +13h tools/release.sh out) >"$work/second.log" 2>&1 &
second_build=$!
# Each finished before either is judged, so that nothing is left building.
first_status=0
wait "$first_build" || first_status=$?
second_status=0
wait "$second_build" || second_status=$?
[[ $first_status -eq 0 ]] || { cat "$work/first.log"; fail "the release builds in $first"; }
[[ $second_status -eq 0 ]] || { cat "$work/second.log"; fail "the release builds in $second"; }

same() { # FIRST SECOND: the same bytes, or what differs
    cmp -s "$1" "$2" && return 0
    if command -v diffoscope >/dev/null; then
        diffoscope --text - "$1" "$2" | head -n 200
    else
        cmp -l "$1" "$2" | head -n 20
    fi
    return 1
}
check "the page's zip is among the artefacts" test -n "$(compgen -G "$first/out/factorial-*-web.zip")"
for artefact in "$first"/out/*; do
    check "$(basename "$artefact") is the same twice" same "$artefact" "$second/out/$(basename "$artefact")"
done

# The source archive builds the same package.
archive=$(ls "$first"/out/factorial-*.tar.gz)
mkdir "$work/unpacked"
tar -xzf "$archive" -C "$work/unpacked"
unpacked=$(ls -d "$work"/unpacked/factorial-*)
(cd "$unpacked" && "$source/tools/quietly.sh" "configure from the archive" cmake --preset release &&
    "$source/tools/quietly.sh" "build the Debian package from the archive" cmake --build --preset release --target deb)
deb=$(basename "$(ls "$first"/out/*.deb)")
check "$deb is the same from the source archive" same "$first/out/$deb" "$unpacked/build/release/$deb"

# Every protection that Debian's check can see. Two of its lines cannot pass
# on Debian 12 and are left to the flags: control-flow protection needs
# start files (glibc's crt1.o, crti.o, crtn.o) that Debian 12 builds without
# it, and glibc's fortified functions are never called, as the program's
# only memcpy and memmove are libstdc++'s own, on buffers of sizes known only
# at run time.
mkdir "$work/deb"
dpkg-deb -x "$first/out/$deb" "$work/deb"
check "the packaged program is hardened" hardening-check --nofortify --nocfprotection "$work/deb/usr/bin/factorial"
no_comment() { ! readelf -S "$1" | grep -q '\.comment'; }
check "the packaged program has no .comment section" no_comment "$work/deb/usr/bin/factorial"
check "SHA256SUMS checks" sh -c 'cd "$1" && sha256sum -c --quiet SHA256SUMS' sh "$first/out"
report || exit 1
