# Sourced by the scripts that drive the program's window on an X display:
# the window's caption and the places of its parts, read from the table of
# the window's layout that the test suites check, the program started and its
# window waited for, bounded waits for a window, for its activation and for a
# process's exit, signal forwarding, one way of reporting, and where a stopped
# script stopped.

desktop_tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$desktop_tools/errors.sh"
window_layout=$desktop_tools/../tests/behaviour/layout.tsv

# A column of the layout's row for a part, by its role.   layout_of ROLE COLUMN
layout_of() {
    awk -F'\t' -v role="$1" -v column="$2" '$1 == role { print $column }' "$window_layout"
}

# The window's caption, as designed.
FORM_CAPTION=$(layout_of window 8)

# The middle of a part of the window, by its role, in its client area, in
# pixels at a scale factor (1 unless given).   form_place ROLE [FACTOR]
form_place() {
    awk -F'\t' -v role="$1" -v f="${2:-1}" '$1 == role { printf "%d %d\n", ($4 + $6 / 2) * f, ($5 + $7 / 2) * f }' \
        "$window_layout"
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

# Starts a program in the background and waits, bounded, until its window
# with the form's caption is on the display; sets program_pid and
# program_window. One that shows no window is stopped, and fails.
#   start_program COMMAND...
start_program() {
    "$@" &
    program_pid=$!
    program_window=$(wait_for_window "$FORM_CAPTION") && return 0
    echo "no window of $* on the display" >&2
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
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
# that does not end is killed and gives 124, as timeout(1) does.
#   wait_for_exit PID [SECONDS, 5]
wait_for_exit() {
    local tries=$(( ${2:-5} * 20 ))
    for _ in $(seq "$tries"); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$1" 2>/dev/null; then
        kill "$1" 2>/dev/null || true
        wait "$1" 2>/dev/null || true
        return 124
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
        pass "$what"
    else
        echo "FAIL: $what"
        failed=$((failed + 1))
    fi
}

# For checks that build on each other: pass WHAT says and counts one that
# passed; fail WHAT says that one failed and ends the script with its
# closing line, as nothing after it can pass.
pass() {
    echo "PASS: $*"
    passed=$((passed + 1))
}
fail() {
    echo "FAIL: $*"
    failed=$((failed + 1))
    report || true
    exit 1
}

# The closing line of a script's checks, and its status.
report() {
    echo "$passed passed, $failed failed"
    [[ $failed -eq 0 ]]
}
