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

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

for file in bin/factorial share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/icons/hicolor/32x32/apps/$id.png share/icons/hicolor/128x128/apps/$id.png \
            share/icons/hicolor/scalable/apps/$id.svg; do
    check "$file is installed" test -e "$prefix/$file"
done
check "the desktop entry validates" desktop-file-validate "$desktop"
check "the metainfo validates" appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
check "the desktop entry names the icon" grep -qx "Icon=$id" "$desktop"

# Under its own X server: the window appears, its class is the desktop
# entry's StartupWMClass, by which taskbars match it to its launcher, and
# Alt+F4 ends it with status 0.
start_and_close() {
    source "$tools/desktop.sh"
    "$prefix/bin/factorial" &
    local pid=$! window class
    window=$(wait_for_window "$FORM_CAPTION") || { kill "$pid"; return 1; }
    class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
    if ! grep -qx "StartupWMClass=$class" "$desktop"; then
        echo "the window's class '$class' is not the desktop entry's StartupWMClass"
        kill "$pid"
        return 1
    fi
    wait_until_active "$window"
    xdotool key alt+F4
    wait_for_exit "$pid"
}
export -f start_and_close
export prefix tools desktop
check "the installed program starts and closes with status 0" "$tools/with-x.sh" bash -c start_and_close
report
