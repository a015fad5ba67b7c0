#!/usr/bin/env bash
# Under tools/with-x.sh: starts the program, calculates 5!, and writes a PNG
# of the window with its frame; with "abc" or "" as a second argument, of the
# box that entry brings up instead.   screenshot.sh PROGRAM OUT.png [abc|""]
set -euo pipefail
program=$1
out=$2
caption='Лаб.раб.№10 гр.384961 Тарвилон'

"$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -n1) && [[ -n $window ]] && break
    sleep 0.05
done
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 0.3
if [[ $# -ge 3 ]]; then
    xdotool type -- "$3"
else
    xdotool type 5
fi
# "Вычислить", in device pixels of a possibly scaled window.
read -r bx by < <(awk -v f="${QT_SCALE_FACTOR:-1}" 'BEGIN { printf "%d %d\n", 180 * f, 20 * f }')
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
