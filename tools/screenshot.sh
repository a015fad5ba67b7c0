#!/usr/bin/env bash
# Under tools/with-x.sh: starts the program, calculates 5!, and writes a PNG
# of the window with its frame; with "abc" or "" as a second argument, of the
# box that entry brings up instead.   screenshot.sh PROGRAM OUT.png [abc|""]
set -euo pipefail
program=$1
out=$2
source "$(dirname "$0")/desktop.sh"

start_program "$program"
trap 'kill $program_pid 2>/dev/null || true' EXIT
window=$program_window
wait_until_active "$window" || true
sleep 0.3
xdotool type -- "${3-5}"
# "Вычислить", in device pixels of a possibly scaled window.
read -r bx by < <(form_place calculate "${QT_SCALE_FACTOR:-1}")
xdotool mousemove --window "$window" "$bx" "$by" click 1
if [[ $# -ge 3 ]]; then
    # The box, captioned with the application's title.
    shot=$(wait_for_window "$(basename "$program")")
else
    shot=$window
fi
sleep 0.5 # drawn
# The frame is the client's parent under the window manager.
frame=$(xwininfo -children -id "$shot" | awk '/Parent window id/{print $4}')
import -window "$frame" "$out"
echo "wrote $out"
