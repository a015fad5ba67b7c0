#!/usr/bin/env bash
# The built program in a real window under a window manager, driven the way
# a person would: keyboard and mouse through X. Run inside tools/with-x.sh.
#   real_window_test.sh PATH-TO-PROGRAM
set -uo pipefail

program=$1
title=$(basename "$program") # the application title; "factorial" is already lower case
caption='Лаб.раб.№10 гр.384961 Тарвилон'
passed=0
failed=0

check() { # name, then a command that succeeds when the check holds
    local name=$1
    shift
    if "$@"; then
        echo "ok: $name"
        passed=$((passed + 1))
    else
        echo "FAILED: $name"
        failed=$((failed + 1))
    fi
}

wait_for_window() { # exact name; prints the window id
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
        [[ -n $id ]] && { echo "$id"; return 0; }
        sleep 0.05
    done
    return 1
}

no_window_named() { # exact name
    for _ in $(seq 60); do
        [[ -z $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null) ]] && return 0
        sleep 0.05
    done
    return 1
}

start() {
    "$program" &
    pid=$!
    window=$(wait_for_window "$caption") || { echo "FAILED: no window"; kill "$pid"; exit 1; }
    # Keys go to the active window: wait until the window manager has made it so.
    for _ in $(seq 100); do
        [[ $(xdotool getactivewindow 2>/dev/null) == "$window" ]] && break
        xdotool windowactivate "$window" >/dev/null 2>&1
        sleep 0.05
    done
    sleep 0.2
}

ends_with_status_zero() {
    local status
    for _ in $(seq 60); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        wait "$pid"
        return 1
    fi
    wait "$pid"
    status=$?
    [[ $status -eq 0 ]]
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

click_in_window() { # x y in the client area
    xdotool mousemove --window "$window" "$1" "$2" click 1
}

typing_goes_to_the_entry() {
    xdotool type --delay 20 '12345'
    xdotool key ctrl+a ctrl+c
    sleep 0.2
    [[ $(xclip -o -selection clipboard 2>/dev/null) == 12345 ]]
}

empty_entry_opens_a_box_captioned_with_the_title() {
    xdotool key ctrl+a BackSpace
    click_in_window 180 20 # "Вычислить"
    wait_for_window "$title" >/dev/null || return 1
    xdotool key Return # the box has the focus, and OK is its default button
    no_window_named "$title"
}

enter_in_the_entry() { # text
    click_in_window 70 20 # the entry
    xdotool key ctrl+a
    xdotool type --delay 20 "$1"
}

label2_copies() { # what its context menu's Copy should copy
    sleep 0.2
    xdotool mousemove --window "$window" 20 58 click 3 # on Label2
    sleep 0.3
    xdotool key Down Return
    sleep 0.2
    [[ $(xclip -o -selection clipboard 2>/dev/null) == "$1" ]]
}

a_result_copies_whole_from_its_context_menu() {
    enter_in_the_entry 12
    click_in_window 180 20 # "Вычислить"
    label2_copies 'n!=479001600 (рекурсия)'
}

the_keypads_enter_presses_the_focused_button() {
    enter_in_the_entry 5
    xdotool key Tab KP_Enter
    label2_copies 'n!=120 (рекурсия)'
}

start
check "caption" test "$(xdotool getwindowname "$window")" = "$caption"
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

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
