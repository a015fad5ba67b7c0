#!/usr/bin/env bash
# Under tools/with-x.sh -n, with WINEPREFIX set: starts factorial.exe under
# Wine, calculates 5!, and writes a PNG of the window with its frame; with
# "abc" or "" as a third argument, of the box that entry brings up instead.
#   screenshot-windows.sh FACTORIAL.exe OUT.png [abc|""]
set -euo pipefail
program=$1
out=$2
window_report=$(dirname "$program")/../tests/win32/window_report.exe
source "$(dirname "$0")/wine-server.sh"
start_wine_server

start_windows_program "$program"
window=$program_window
xdotool type -- "${3-5}"
read -r x y < <(wine "$window_report" --calculate-button | tr -d '\r')
xdotool mousemove --sync "$x" "$y" click 1
if [[ $# -ge 3 ]]; then
    # The box, Wine's own top-level window with the application's title.
    shot=$(wait_for_window factorial)
else
    shot=$window
fi
sleep 0.5 # drawn
xdotool mousemove 0 0
sleep 0.2
import -window "$shot" "$out"
echo "wrote $out"
