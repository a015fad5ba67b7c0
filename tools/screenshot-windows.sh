#!/usr/bin/env bash
# Under tools/with-x.sh -n, with WINEPREFIX set: starts factorial.exe under
# Wine, calculates 5!, and writes a PNG of the window with its frame; with
# "abc" or "" as a third argument, of the box that entry brings up instead.
#   screenshot-windows.sh FACTORIAL.exe OUT.png [abc|""]
set -euo pipefail
program=$1
out=$2
driver=$(dirname "$program")/../tests/win32/window_tests.exe
source "$(dirname "$0")/wine-server.sh"
start_wine_server

start_windows_program "$program" || exit 1
window=$program_window
xdotool type -- "${3-5}"
read -r x y < <(wine "$driver" "$program" --calculate-button | tr -d '\r')
xdotool mousemove --sync "$x" "$y" click 1
sleep 0.5
if [[ $# -ge 3 ]]; then
    # The box, Wine's own top-level window with the application's title.
    shot=$(xdotool search --onlyvisible --name '^factorial$' | head -n1)
else
    shot=$window
fi
xdotool mousemove 0 0
sleep 0.2
import -window "$shot" "$out"
echo "wrote $out"
