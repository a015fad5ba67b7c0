#!/usr/bin/env bash
# Under tools/with-x.sh with no window manager: keys typed on the X display
# reach the entry of factorial.exe under Wine, a click on "Вычислить"
# calculates, and Alt+C ends the program with status 0.
#   real_input_test.sh WINDOW_TESTS.exe FACTORIAL.exe
set -euo pipefail
driver=$1
program=$2
source "$(dirname "$0")/../../tools/wine-server.sh"
start_wine_server

start_windows_program "$program" || { echo "FAIL: no window on the display"; exit 1; }
pid=$program_pid
window=$program_window

labels_read() { # the two captions, waited for
    local expected=$1$'\n'$2 captions=
    for _ in $(seq 100); do
        captions=$(wine "$driver" "$program" --captions | tr -d '\r')
        [[ $captions == "$expected" ]] && return 0
        sleep 0.05
    done
    echo "FAIL: the labels read '$captions'"
    return 1
}

xdotool type --delay 30 '12'
read -r x y < <(wine "$driver" "$program" --calculate-button | tr -d '\r')
xdotool mousemove --sync "$x" "$y" click 1
labels_read 'n!=479001600 (рекурсия)' 'n!=479001600' || exit 1

# The keypad's Enter presses the focused button, as Return does; the click
# left the focus on "Вычислить".
xdotool key shift+Tab End BackSpace BackSpace
xdotool type --delay 30 '5'
xdotool key Tab KP_Enter
labels_read 'n!=120 (рекурсия)' 'n!=120' || exit 1

xdotool key alt+c
status=0
timeout 10 tail --pid="$pid" -f /dev/null || { echo "FAIL: Alt+C did not end the program"; exit 1; }
wait "$pid" || status=$?
[[ $status -eq 0 ]] || { echo "FAIL: the program ended with status $status"; exit 1; }
echo "PASS: typed, clicked, pressed the keypad's Enter and closed"
