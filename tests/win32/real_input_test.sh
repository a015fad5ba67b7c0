#!/usr/bin/env bash
# Under tools/with-x.sh with no window manager: keys typed on the X display
# reach the entry of factorial.exe under Wine, a click on "Вычислить"
# calculates, Shift+Insert of too long a text is refused whole, the
# context-menu key copies a result, and Alt+C ends the program with status 0;
# with "ru", in a Russian keyboard layout, where the C key gives "с".
#   real_input_test.sh WINDOW_REPORT.exe FACTORIAL.exe [ru]
set -euo pipefail
window_report=$1
program=$2
layout=${3:-us}
# The X layouts, and the key that Alt+C is typed with, by what it gives. A
# Russian user's desktop has the US layout beside the Russian one, and the
# Cyrillic letter types the C key with the Russian one chosen; Wine then
# reports the key as VK_C, as Windows does in its Russian layout. (With the
# Russian layout alone, Wine 8 maps that key to no letter.)
case $layout in
    us) layouts=us c_key=c ;;
    ru) layouts=us,ru c_key=Cyrillic_es ;;
    *) echo "usage: $0 WINDOW_REPORT.exe FACTORIAL.exe [ru]" >&2; exit 2 ;;
esac
source "$(dirname "$0")/../../tools/wine-server.sh"
start_wine_server
# Wine reads the keyboard's layout from the X server as each program starts.
# The X server resets its keyboard when its last client leaves, so a client
# that watches the root window holds the display open meanwhile.
xprop -root -spy >/dev/null 2>&1 &
holder=$!
trap 'kill "$holder" 2>/dev/null || true; stop_wine_server' EXIT
setxkbmap -layout "$layouts"
[[ $(setxkbmap -query) == *"layout:     $layouts"* ]] || fail "the X server did not take the layouts $layouts"

start_windows_program "$program" || fail "no window on the display"

labels_read() { # the two captions, waited for
    local expected=$1$'\n'$2 captions=
    for _ in $(seq 100); do
        captions=$(wine "$window_report" --captions | tr -d '\r')
        [[ $captions == "$expected" ]] && return 0
        sleep 0.05
    done
    fail "the labels read '$captions'"
}

xdotool type --delay 30 '12'
read -r x y < <(wine "$window_report" --calculate-button | tr -d '\r')
xdotool mousemove --sync "$x" "$y" click 1
labels_read 'n!=479001600 (рекурсия)' 'n!=479001600'
pass "typed 12 and clicked \"Вычислить\""

# The keypad's Enter presses the focused button, as Return does; the click
# left the focus on "Вычислить".
xdotool key shift+Tab End BackSpace BackSpace
xdotool type --delay 30 '5'
xdotool key Tab KP_Enter
labels_read 'n!=120 (рекурсия)' 'n!=120'
pass "the keypad's Enter pressed the focused button"

# Shift+Insert of more than the entry holds is refused whole, with a box,
# as Ctrl+V refuses it: 99,999 blanks and "12" in place of the selected "5"
# would make 100,001 characters, where a cut paste would read as 1.
wine "$window_report" --clipboard '\{99999} 12'
xdotool key shift+Tab
xdotool key shift+Insert
box=
for _ in $(seq 200); do
    box=$(wine "$window_report" --box | tr -d '\r')
    [[ -n $box ]] && break
    sleep 0.05
done
[[ $box == 'The entry holds at most 100,000 characters, so nothing was added to it.' ]] ||
    fail "Shift+Insert of 100,001 characters gave the box '$box'"
xdotool key Return
entry=$(wine "$window_report" --entry | tr -d '\r')
[[ $entry == 5 ]] || fail "after the refused Shift+Insert the entry holds ${#entry} characters"
xdotool key Tab space
labels_read 'n!=120 (рекурсия)' 'n!=120'
pass "Shift+Insert of 100,001 characters was refused whole, with its box"

# The context-menu key on the focused button opens the form's menu, whose
# first item copies the first result.
xdotool key Menu
sleep 0.5
xdotool key Return
copied=
for _ in $(seq 50); do
    copied=$(xclip -o -selection clipboard 2>/dev/null) && [[ $copied == 'n!=120 (рекурсия)' ]] && break
    sleep 0.1
done
[[ $copied == 'n!=120 (рекурсия)' ]] || fail "the context-menu key copied '$copied'"
pass "the context-menu key copied the first result"

xdotool key "alt+$c_key"
status=0
wait_for_exit "$program_pid" 10 || status=$?
[[ $status -ne 124 ]] || fail "Alt+C did not end the program in the $layout layout"
[[ $status -eq 0 ]] || fail "the program ended with status $status"
pass "Alt+C ended the program with status 0 in the $layout layout"
report
