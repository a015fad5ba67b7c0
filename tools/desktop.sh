# Sourced by the scripts that drive the program's window on an X display:
# the window's caption and the places of its controls, read from the form
# description itself, bounded waits for a window, for its activation and for
# a process's exit, signal forwarding, and one way of reporting.

desktop_tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
form_description=$desktop_tools/../main_window/Unit1Form.cpp

# The window's caption, as the form description sets it.
FORM_CAPTION=$(sed -n 's/^ *SetCaption("\(.*\)");$/\1/p' "$form_description")

# The middle of a control of the form, in its client area, in pixels at a
# scale factor (1 unless given).   form_place NAME [FACTOR]
form_place() {
    sed -n "s/.*(\"$1\", *{ *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\),.*/\1 \2 \3 \4/p" "$form_description" |
        awk -v f="${2:-1}" '{ printf "%d %d\n", ($1 + $3 / 2) * f, ($2 + $4 / 2) * f }'
}

# The caption as an anchored xdotool pattern.
caption_pattern() {
    printf '^%s$' "$(printf '%s' "$1" | sed 's/[.[\*^$]/\\&/g')"
}

# Waits for a visible window with exactly this caption; prints its id.
#   wait_for_window CAPTION [TRIES of 50 ms, 200]
wait_for_window() {
    local id pattern
    pattern=$(caption_pattern "$1")
    for _ in $(seq "${2:-200}"); do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1) || true
        [[ -n $id ]] && { echo "$id"; return 0; }
        sleep 0.05
    done
    return 1
}

# Whether no visible window has this caption, within a few seconds.
no_window_named() {
    local pattern
    pattern=$(caption_pattern "$1")
    for _ in $(seq 60); do
        [[ -z $(xdotool search --onlyvisible --name "$pattern" 2>/dev/null) ]] && return 0
        sleep 0.05
    done
    return 1
}

# Keys go to the active window: waits until the window manager has made this
# one active, asking it to.
wait_until_active() {
    for _ in $(seq 100); do
        [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]] && return 0
        xdotool windowactivate "$1" >/dev/null 2>&1
        sleep 0.05
    done
    return 1
}

# Waits, bounded, for a child process to end, and returns its status; one
# that does not end is killed and fails.   wait_for_exit PID [SECONDS, 5]
wait_for_exit() {
    local tries=$(( ${2:-5} * 20 ))
    for _ in $(seq "$tries"); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$1" 2>/dev/null; then
        kill "$1" 2>/dev/null
        wait "$1" 2>/dev/null
        return 1
    fi
    wait "$1"
}

# Runs a command in the background and waits for it, so that a signal
# reaches the traps at once; a signal stops the command too.
run_and_wait() {
    "$@" &
    local child=$!
    trap 'kill -TERM $child 2>/dev/null; exit 143' TERM
    trap 'kill -TERM $child 2>/dev/null; exit 130' INT
    local status=0
    wait "$child" || status=$?
    return "$status"
}

# Reports one check: "PASS: what" or "FAIL: what", and counts them.
#   check WHAT COMMAND...
passed=0
failed=0
check() {
    local what=$1
    shift
    if "$@"; then
        echo "PASS: $what"
        passed=$((passed + 1))
    else
        echo "FAIL: $what"
        failed=$((failed + 1))
    fi
}

# The closing line of a script's checks, and its status.
report() {
    echo "$passed passed, $failed failed"
    [[ $failed -eq 0 ]]
}
