#!/usr/bin/env bash
# Runs a command on a private X server (Xvfb) with a window manager (openbox),
# then stops both by pid.   tools/with-x.sh [-s WxH] COMMAND...
set -euo pipefail

screen=1280x800
if [[ ${1:-} == -s ]]; then
    screen=$2
    shift 2
fi

workdir=$(mktemp -d)
export XDG_RUNTIME_DIR=$workdir # private to this server, mode 0700
# A desktop session's locale: xdotool reads window names through it, and
# the captions here are Cyrillic.
export LC_ALL=C.UTF-8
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

openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
wm=$!
# openbox is ready once it owns the window-manager selection.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done

"$@"
