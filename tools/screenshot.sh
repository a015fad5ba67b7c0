#!/usr/bin/env bash
# Under tools/with-x.sh: starts the program, calculates 5!, and writes a PNG
# of the window with its frame; with "abc" or "" as a second argument, of the
# box that entry brings up instead.   screenshot.sh PROGRAM OUT.png [abc|""]
set -euo pipefail
program=$1
out=$2
source "$(dirname "$0")/desktop.sh"

"$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
window=$(wait_for_window "$FORM_CAPTION") || { echo "no window" >&2; exit 1; }
wait_until_active "$window" || true
sleep 0.3
xdotool type -- "${3-5}"
# "Вычислить", in device pixels of a possibly scaled window.
read -r bx by < <(form_place Button1 "${QT_SCALE_FACTOR:-1}")
xdotool mousemove --window "$window" "$bx" "$by" click 1
sleep 0.5
if [[ $# -ge 3 ]]; then
    shot=$(xdotool getactivewindow)
else
    shot=$window
fi
# The frame is the client's parent under the window manager.
frame=$(xwininfo -children -id "$shot" | awk '/Parent window id/{print $4}')
import -window "$frame" "$out"
echo "wrote $out"
