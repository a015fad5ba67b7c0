#!/usr/bin/env bash
# Installs the build tree into a scratch prefix, checks what landed where and
# that it validates, then starts the installed program under Xvfb and closes it.
#   install_tree_test.sh BUILD-DIR
set -uo pipefail

build=$1
tools=$(cd "$(dirname "$0")/../../tools" && pwd)
source "$tools/desktop.sh"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
id=io.github.factorial.Factorial
desktop=$prefix/share/applications/$id.desktop

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"

for file in bin/factorial share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/icons/hicolor/scalable/apps/$id.svg; do
    check "$file is installed" test -e "$prefix/$file"
done
# An icon drawn at each size of the theme's from 16 to 256 pixels.
for size in 16 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
    check "a ${size}x$size icon in its folder" grep -q "PNG image data, $size x $size," <(file -b "$icon")
done
check "the desktop entry validates" desktop-file-validate "$desktop"
check "the metainfo validates" appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
check "the desktop entry names the icon" grep -qx "Icon=$id" "$desktop"

# Under its own X server: the window appears, its class is the desktop
# entry's StartupWMClass, by which taskbars match it to its launcher, and
# Alt+F4 ends it with status 0.
start_and_close() {
    source "$tools/desktop.sh"
    start_program "$prefix/bin/factorial" || return 1
    local class
    class=$(xprop -id "$program_window" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
    if ! grep -qx "StartupWMClass=$class" "$desktop"; then
        echo "the window's class '$class' is not the desktop entry's StartupWMClass"
        kill "$program_pid"
        return 1
    fi
    wait_until_active "$program_window"
    xdotool key alt+F4
    wait_for_exit "$program_pid"
}
export -f start_and_close
export prefix tools desktop
check "the installed program starts and closes with status 0" "$tools/with-x.sh" bash -c start_and_close
report
