#!/usr/bin/env bash
# Installs the build tree into a scratch prefix, checks what landed where and
# that it validates, then starts the installed program under Xvfb and closes it.
#   install_tree_test.sh BUILD-DIR
set -euo pipefail

build=$1
tools=$(cd "$(dirname "$0")/../../tools" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
id=io.github.factorial.Factorial

cmake --install "$build" --prefix "$prefix" >/dev/null

status=0
for file in bin/factorial share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/icons/hicolor/32x32/apps/$id.png share/icons/hicolor/128x128/apps/$id.png \
            share/icons/hicolor/scalable/apps/$id.svg; do
    if [[ -e $prefix/$file ]]; then echo "ok: $file"; else echo "FAILED: $file is missing"; status=1; fi
done
desktop-file-validate "$prefix/share/applications/$id.desktop" && echo "ok: the desktop entry validates" || status=1
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null && echo "ok: the metainfo validates" || status=1
grep -qx 'Icon=io.github.factorial.Factorial' "$prefix/share/applications/$id.desktop" || { echo "FAILED: icon name"; status=1; }

start_and_close() {
    "$prefix/bin/factorial" &
    local pid=$! window=
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name '^Лаб\.раб' 2>/dev/null | head -n1)
        [[ -n $window ]] && break
        sleep 0.05
    done
    [[ -n $window ]] || { kill "$pid"; return 1; }
    # Taskbars match the window to its launcher by its class.
    local class
    class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
    if ! grep -qx "StartupWMClass=$class" "$prefix/share/applications/io.github.factorial.Factorial.desktop"; then
        echo "FAILED: the window's class '$class' is not the desktop entry's StartupWMClass"
        kill "$pid"
        return 1
    fi
    # Keys go to the active window: wait until the window manager has made it so.
    for _ in $(seq 100); do
        [[ $(xdotool getactivewindow 2>/dev/null) == "$window" ]] && break
        xdotool windowactivate "$window" >/dev/null 2>&1
        sleep 0.05
    done
    xdotool key alt+F4
    # A program that does not close fails the check rather than hanging it.
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        wait "$pid"
        return 1
    fi
    wait "$pid"
}
export -f start_and_close
export prefix
if "$tools/with-x.sh" bash -c start_and_close; then
    echo "ok: the installed program starts and closes with status 0"
else
    echo "FAILED: the installed program did not start and close cleanly"
    status=1
fi
exit $status
