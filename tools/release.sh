#!/usr/bin/env bash
# Builds what a release hands out, hardened and reproducibly, into one folder
# with its checksums:   tools/release.sh [FOLDER]   (build/release-artefacts)
#   factorial_<version>_amd64.deb   factorial-<version>-x64.exe
#   factorial-<version>-x64.msi     factorial-<version>-x64.zip
#   factorial-<version>-web.zip     factorial-<version>.tar.gz
#   SHA256SUMS
# Each records the time of the last commit (or SOURCE_DATE_EPOCH), so the
# same commit gives the same bytes wherever and whenever it is built.
set -euo pipefail
source "$(dirname "$0")/errors.sh"
cd "$(dirname "$0")/.."
out=${1:-build/release-artefacts}

if [[ -n $(git status --porcelain --untracked-files=no 2>/dev/null) ]]; then
    echo "warning: uncommitted changes: the artefacts are built from them, the source archive from the last commit" >&2
fi

maintainer=()
[[ -n ${MAINTAINER:-} ]] && maintainer=("-DFACTORIAL_MAINTAINER=$MAINTAINER")
tools/quietly.sh "configure release" cmake --preset release "${maintainer[@]}"
tools/quietly.sh "build the Debian package" cmake --build --preset release --target deb
tools/quietly.sh "configure windows-release" cmake --preset windows-release
tools/quietly.sh "build the Windows installer and zip" cmake --build --preset windows-release --target windows_package
tools/quietly.sh "configure web" cmake --preset web
tools/quietly.sh "build the page's zip" cmake --build --preset web --target web_package

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/release/CMakeCache.txt)
rm -rf "$out"
mkdir -p "$out"
cp build/release/factorial_"$version"_amd64.deb "$out/"
cp build/windows-release/main_window/factorial.exe "$out/factorial-$version-x64.exe"
cp build/windows-release/factorial-"$version"-x64.msi build/windows-release/factorial-"$version"-x64.zip "$out/"
cp build/web-tree/factorial-"$version"-web.zip "$out/"
# git archive gives every member the commit's time and compresses with
# git's own gzip, which records no time or name.
git archive --format=tar.gz --prefix="factorial-$version/" -o "$out/factorial-$version.tar.gz" HEAD
(cd "$out" && LC_ALL=C sha256sum -- $(LC_ALL=C ls | grep -vx SHA256SUMS) > SHA256SUMS)
sed "s|  |  $out/|" "$out/SHA256SUMS"
