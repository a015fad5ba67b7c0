#!/usr/bin/env bash
# Runs a command on a private X server (Xvfb) with a window manager (openbox),
# then stops both by pid; -n leaves the window manager out.
#   tools/with-x.sh [-s WxH] [-n] COMMAND...
set -euo pipefail
source "$(dirname "$0")/desktop.sh"

screen=1280x800
manager=openbox
while [[ ${1:-} == -* ]]; do
    case $1 in
        -s) screen=$2; shift 2 ;;
        -n) manager=; shift ;;
        *) break ;;
    esac
done

workdir=$(mktemp -d)
export XDG_RUNTIME_DIR=$workdir # private to this server, mode 0700
# A desktop session's locale, unless one is given: xdotool reads window
# names through it, and the captions here are Cyrillic.
export LC_ALL=${LC_ALL:-C.UTF-8}
exec 3>"$workdir/display"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp >"$workdir/xvfb.log" 2>&1 &
xvfb=$!
cleanup() {
    [[ -n ${wm:-} ]] && kill "$wm" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$workdir"
}
trap cleanup EXIT

for _ in $(seq 100); do
    [[ -s $workdir/display ]] && break
    sleep 0.05
done
[[ -s $workdir/display ]] || { echo "Xvfb did not start:" >&2; cat "$workdir/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$workdir/display")"

if [[ -n $manager ]]; then
    openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
    wm=$!
    # openbox is ready once it owns the window-manager selection.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
fi

# In the background, so that a time-out's signal stops it and the servers
# at once rather than after it.
status=0
run_and_wait "$@" || status=$?
exit "$status"
