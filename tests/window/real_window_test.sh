#!/usr/bin/env bash
# The built program in a real window under a window manager, driven the way
# a person would: keyboard and mouse through X. Run inside tools/with-x.sh.
#   real_window_test.sh PATH-TO-PROGRAM
set -uo pipefail

program=$1
title=$(basename "$program") # the application title; "factorial" is already lower case
source "$(dirname "$0")/../../tools/desktop.sh"

start() {
    start_program "$program" || fail "no window"
    window=$program_window
    wait_until_active "$window"
    sleep 0.2
}

ends_with_status_zero() {
    wait_for_exit "$program_pid" 3
}

client_geometry() { # prints x y width height of the client area on the screen
    xwininfo -id "$window" | awk -F: '/Absolute upper-left X/{x=$2} /Absolute upper-left Y/{y=$2}
        /Width/{w=$2} /Height/{h=$2} END{print x+0, y+0, w+0, h+0}'
}

frame_geometry() { # prints x y width height of the outer frame on the screen
    local x y w h left right top bottom
    read -r x y w h < <(client_geometry)
    read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))
}

frame_is_designed() {
    local frame
    frame=$(frame_geometry)
    echo "   frame at $frame"
    [[ $frame == "$(layout_of window 4) $(layout_of window 5) $(layout_of window 6) $(layout_of window 7)" ]]
}

# At the designed place times the scale, moved only as far as keeps the
# frame wholly on the work area (under openbox, without panels, the screen).
frame_is_on_the_work_area() {
    local x y w h ax ay aw ah scale=${QT_SCALE_FACTOR:-1}
    read -r x y w h < <(frame_geometry)
    read -r ax ay aw ah < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | cut -d" " -f1-4) # the first desktop's
    local want_x want_y
    want_x=$(awk -v d="$(layout_of window 4)" -v f="$scale" -v r=$((ax + aw - w)) 'BEGIN { x = int(d * f + 0.5); print (x < r ? x : r) }')
    want_y=$(awk -v d="$(layout_of window 5)" -v f="$scale" -v b=$((ay + ah - h)) 'BEGIN { y = int(d * f + 0.5); print (y < b ? y : b) }')
    echo "   frame at $x,$y, $w x $h on a work area at $ax,$ay, $aw x $ah; expected at $want_x,$want_y"
    ((x >= ax && y >= ay && x + w <= ax + aw && y + h <= ay + ah)) &&
        ((x - want_x <= 1 && want_x - x <= 1 && y - want_y <= 1 && want_y - y <= 1))
}

icon_sizes() { # the sizes of the icons that the window gives the window manager, smallest first
    xprop -len 100000000 -id "$window" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p' |
        sort -n | paste -sd' '
}

click_on() { # a part of the window, by its role
    local x y
    read -r x y < <(form_place "$1" "${QT_SCALE_FACTOR:-1}")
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
    click_on calculate
    wait_for_window "$title" >/dev/null || return 1
    xdotool key Return # the box has the focus, and OK is its default button
    no_window_named "$title"
}

enter_in_the_entry() { # text
    click_on entry
    xdotool key ctrl+a
    xdotool type --delay 20 "$1"
}

recursive_result_copies() { # what its context menu's Copy should copy
    sleep 0.2
    click_on recursive 3
    sleep 0.3
    xdotool key Down Return
    sleep 0.2
    [[ $(xclip -o -selection clipboard 2>/dev/null) == "$1" ]]
}

a_result_copies_whole_from_its_context_menu() {
    enter_in_the_entry 12
    click_on calculate
    recursive_result_copies 'n!=479001600 (рекурсия)'
}

copied() { # whether the clipboard holds the text, waited for
    for _ in $(seq 20); do
        [[ $(xclip -o -selection clipboard 2>/dev/null) == "$1" ]] && return 0
        sleep 0.1
    done
    return 1
}

the_keyboard_copies_each_result() { # from "Вычислить", by the context-menu key and Shift+F10
    enter_in_the_entry 7
    xdotool key Tab space
    sleep 0.3
    xdotool key Menu
    sleep 0.3
    xdotool key Return
    copied 'n!=5040 (рекурсия)' || return 1
    xdotool key shift+F10
    sleep 0.3
    xdotool key Down Return
    copied 'n!=5040'
}

the_keypads_enter_presses_the_focused_button() {
    enter_in_the_entry 5
    xdotool key Tab KP_Enter
    recursive_result_copies 'n!=120 (рекурсия)'
}

start
check "caption" test "$(xdotool getwindowname "$window")" = "$FORM_CAPTION"
if [[ ${QT_SCALE_FACTOR:-1} == 1 ]]; then
    check "outer frame where the layout puts it" frame_is_designed
fi
check "the frame lies wholly on the work area, moved no more than it must" frame_is_on_the_work_area
# In device pixels: at a scale factor, each size times the factor, up to the
# largest there is.
icon_sizes_expected=$(for size in 16 20 24 32 40 48 64 128 256; do
    awk -v s="$size" -v f="${QT_SCALE_FACTOR:-1}" 'BEGIN { x = int(s * f + 0.5); if (x > 256) x = 256; print x "x" x }'
done | sort -n | paste -sd' ')
icons_at_every_size() {
    local sizes
    sizes=$(icon_sizes)
    echo "   icons $sizes"
    [[ $sizes == "$icon_sizes_expected" ]]
}
check "the window's icon at 16 to 256 pixels" icons_at_every_size
check "typing goes to the entry" typing_goes_to_the_entry
check "empty entry opens a box captioned '$title'" empty_entry_opens_a_box_captioned_with_the_title
check "a result copies whole from its context menu" a_result_copies_whole_from_its_context_menu
check "the keypad's Enter presses the focused button" the_keypads_enter_presses_the_focused_button
check "the keyboard copies each result from the form's menu" the_keyboard_copies_each_result
xdotool key alt+c
check "Alt+C ends the program with status 0" ends_with_status_zero

start
xdotool key alt+F4
check "Alt+F4 ends the program with status 0" ends_with_status_zero

# In a Russian layout the C key gives "с", and Alt with it still closes.
setxkbmap -layout ru
start
xdotool key alt+Cyrillic_es
check "Alt+C ends the program with status 0 in a Russian layout" ends_with_status_zero
setxkbmap -layout us

start
# The close box sits at the right end of the title bar.
read -r x y w _ < <(client_geometry)
xdotool mousemove $((x + w - 10)) $((y - 10)) click 1
check "the close box ends the program with status 0" ends_with_status_zero

report
