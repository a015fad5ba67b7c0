#!/usr/bin/env bash
# Runs a command on a private Wayland compositor (weston's headless backend,
# drawing into memory), with Qt on its Wayland platform, then stops the
# compositor by pid.
#   tools/with-wayland.sh [-s WxH] COMMAND...
set -euo pipefail
source "$(dirname "$0")/desktop.sh"

screen=1280x800
while [[ ${1:-} == -* ]]; do
    case $1 in
        -s) screen=$2; shift 2 ;;
        *) break ;;
    esac
done

workdir=$(mktemp -d)
export XDG_RUNTIME_DIR=$workdir # private to this compositor, mode 0700
export LC_ALL=${LC_ALL:-C.UTF-8}
socket=wayland-factorial
# --debug lets its clients take screenshots (weston-screenshooter), by
# which the tests see what it shows.
weston --backend=headless-backend.so --use-pixman --width="${screen%x*}" --height="${screen#*x}" \
    --socket="$socket" --idle-time=0 --no-config --debug >"$workdir/weston.log" 2>&1 &
weston=$!
cleanup() {
    kill "$weston" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$workdir"
}
trap cleanup EXIT

# weston is ready once it listens on its socket.
for _ in $(seq 100); do
    [[ -S $workdir/$socket ]] && break
    kill -0 "$weston" 2>/dev/null || break
    sleep 0.05
done
[[ -S $workdir/$socket ]] || { echo "weston did not start:" >&2; cat "$workdir/weston.log" >&2; exit 1; }
export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
unset DISPLAY

# In the background, so that a time-out's signal stops it and the
# compositor at once rather than after it.
status=0
run_and_wait "$@" || status=$?
exit "$status"
