#!/usr/bin/env bash
# The built program in a real window under a window manager, driven the way
# a person would: keyboard and mouse through X. Run inside tools/with-x.sh.
#   real_window_test.sh PATH-TO-PROGRAM
set -uo pipefail

program=$1
title=$(basename "$program") # the application title; "factorial" is already lower case
source "$(dirname "$0")/../../tools/desktop.sh"

start() {
    "$program" &
    pid=$!
    window=$(wait_for_window "$FORM_CAPTION") || { echo "FAIL: no window"; kill "$pid"; exit 1; }
    wait_until_active "$window"
    sleep 0.2
}

ends_with_status_zero() {
    wait_for_exit "$pid" 3
}

client_geometry() { # prints x y width height of the client area on the screen
    xwininfo -id "$window" | awk -F: '/Absolute upper-left X/{x=$2} /Absolute upper-left Y/{y=$2}
        /Width/{w=$2} /Height/{h=$2} END{print x+0, y+0, w+0, h+0}'
}

frame_is_designed() {
    local x y w h left right top bottom
    read -r x y w h < <(client_geometry)
    read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo "   frame at $((x - left)),$((y - top)), $((w + left + right)) x $((h + top + bottom))"
    [[ $((x - left)) -eq 192 && $((y - top)) -eq 114 && $((w + left + right)) -eq 338 && $((h + top + bottom)) -eq 146 ]]
}

click_on() { # a control of the form, by its name
    local x y
    read -r x y < <(form_place "$1")
    xdotool mousemove --window "$window" "$x" "$y" click "${2:-1}"
}

typing_goes_to_the_entry() {
    xdotool type --delay 20 '12345'
    xdotool key ctrl+a ctrl+c
    sleep 0.2
    [[ $(xclip -o -selection clipboard 2>/dev/null) == 12345 ]]
}

empty_entry_opens_a_box_captioned_with_the_title() {
    xdotool key ctrl+a BackSpace
    click_on Button1 # "Вычислить"
    wait_for_window "$title" >/dev/null || return 1
    xdotool key Return # the box has the focus, and OK is its default button
    no_window_named "$title"
}

enter_in_the_entry() { # text
    click_on Edit1
    xdotool key ctrl+a
    xdotool type --delay 20 "$1"
}

label2_copies() { # what its context menu's Copy should copy
    sleep 0.2
    click_on Label2 3
    sleep 0.3
    xdotool key Down Return
    sleep 0.2
    [[ $(xclip -o -selection clipboard 2>/dev/null) == "$1" ]]
}

a_result_copies_whole_from_its_context_menu() {
    enter_in_the_entry 12
    click_on Button1
    label2_copies 'n!=479001600 (рекурсия)'
}

the_keypads_enter_presses_the_focused_button() {
    enter_in_the_entry 5
    xdotool key Tab KP_Enter
    label2_copies 'n!=120 (рекурсия)'
}

start
check "caption" test "$(xdotool getwindowname "$window")" = "$FORM_CAPTION"
check "outer frame at 192,114, 338 x 146" frame_is_designed
check "typing goes to the entry" typing_goes_to_the_entry
check "empty entry opens a box captioned '$title'" empty_entry_opens_a_box_captioned_with_the_title
check "a result copies whole from its context menu" a_result_copies_whole_from_its_context_menu
check "the keypad's Enter presses the focused button" the_keypads_enter_presses_the_focused_button
xdotool key alt+c
check "Alt+C ends the program with status 0" ends_with_status_zero

start
xdotool key alt+F4
check "Alt+F4 ends the program with status 0" ends_with_status_zero

start
# The close box sits at the right end of the title bar.
read -r x y w _ < <(client_geometry)
xdotool mousemove $((x + w - 10)) $((y - 10)) click 1
check "the close box ends the program with status 0" ends_with_status_zero

report
