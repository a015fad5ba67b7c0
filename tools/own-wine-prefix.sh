#!/usr/bin/env bash
# Runs a command in a Wine prefix of its own, a fresh copy of one that
# tools/wine-prefix.sh made, so that Windows tests run at once, each with its
# own server, registry and files. The copy links to the prefix's program
# files (DLLs, executables, fonts, code pages), which Wine only reads, and
# copies the rest, which Wine may write in place.
#   tools/own-wine-prefix.sh PREFIX COPY COMMAND...
set -euo pipefail
source "$(dirname "$0")/errors.sh"
prefix=$(realpath "$1")
copy=$(realpath -m "$2")
shift 2
[[ -f $prefix/.factorial-ready ]] || { echo "no Wine prefix at $prefix; tools/wine-prefix.sh makes it" >&2; exit 1; }

rm -rf "$copy"
mkdir -p "$(dirname "$copy")"
cp -a --link "$prefix" "$copy"
find "$copy" -type f -regextype egrep \
    ! -iregex '.*\.(dll|exe|drv|sys|ocx|cpl|acm|ax|ds|com|tlb|nls|fon|ttf|icm|msstyles)' -print0 |
    while IFS= read -r -d '' file; do
        cp --preserve=all --remove-destination "$prefix/${file#"$copy"/}" "$file"
    done
export WINEPREFIX=$copy
exec "$@"
