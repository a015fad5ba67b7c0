# Sourced by the Wine scripts: starts a Wine server for $WINEPREFIX in the
# foreground of a background job, so that it is known by pid, waits until it
# listens, and stops it and every process of the prefix when the script
# exits. Every wait is bounded, and a step that fails says why.
#
# A program that crashes ends there: Wine's debugger, which would wait on it,
# is not to be started. Wine's menu builder stays off too: it would copy every
# shortcut that an installer makes into the host's own menus.
source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d"

# Whether a process has ended (a child that has ended stays a zombie until
# it is waited for).
has_ended() {
    local state
    state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1) || true
    [[ -z $state || $state == Z ]]
}

# Every Wine process of this prefix, whoever started it: its server, and the
# programs that Wine's loader started (they carry WINELOADER). They are
# killed and waited for, bounded: a server that is still stopping holds the
# prefix's lock, and a new one would not start beside it.
kill_prefix_processes() {
    local environ pid killed=()
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        grep -qzx "WINEPREFIX=$WINEPREFIX" "$environ" 2>/dev/null || continue
        if grep -qz '^WINELOADER=' "$environ" 2>/dev/null || [[ $(readlink "/proc/$pid/exe" 2>/dev/null) == */wineserver* ]]; then
            kill -9 "$pid" 2>/dev/null && killed+=("$pid")
        fi
    done
    for pid in "${killed[@]}"; do
        for _ in $(seq 100); do
            has_ended "$pid" && break
            sleep 0.05
        done
        has_ended "$pid" || echo "warning: Wine process $pid of $WINEPREFIX is still there 5 s after it was killed" >&2
    done
    return 0
}

start_wine_server() {
    mkdir -p "$WINEPREFIX"
    # What an earlier run that was killed outright left behind.
    kill_prefix_processes
    wine_logs=$(mktemp -d)
    wineserver -f -p </dev/null >"$wine_logs/server" 2>&1 &
    wine_server=$!
    trap stop_wine_server EXIT
    # The server works in the folder of its socket, which Wine places where
    # it sees fit.
    local ready=
    for _ in $(seq 200); do
        [[ -S /proc/$wine_server/cwd/socket ]] && { ready=1; break; }
        kill -0 "$wine_server" 2>/dev/null || break
        sleep 0.05
    done
    if [[ -z $ready ]]; then
        echo "the Wine server for $WINEPREFIX did not start within 10 s; it said:" >&2
        cat "$wine_logs/server" >&2
        return 1
    fi
    # Wine's own services start with the first program, and in a new prefix
    # that program makes the prefix first; started here, they hold none of
    # the caller's output, which a test runner reads to its end.
    wine_quietly cmd /c exit
}

# Runs a program under Wine with its output kept aside; one that fails says
# so, with its status and what Wine said, and fails with that status.
#   wine_quietly PROGRAM [ARGS...]
wine_quietly() {
    local log status=0
    log=$(mktemp -p "$wine_logs")
    wine "$@" </dev/null >"$log" 2>&1 || status=$?
    if [[ $status -ne 0 ]]; then
        echo "'wine $*' in $WINEPREFIX ended with status $status; Wine said:" >&2
        cat "$log" >&2
    fi
    return "$status"
}

stop_wine_server() {
    wineserver -k 2>/dev/null || true
    for _ in $(seq 200); do
        kill -0 "$wine_server" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$wine_server" 2>/dev/null; then
        # The registry is written as the server ends: what it had not
        # written yet is lost.
        echo "warning: the Wine server for $WINEPREFIX had not stopped 10 s after it was asked to, and was killed" >&2
        kill -9 "$wine_server" 2>/dev/null || true
    fi
    wait "$wine_server" 2>/dev/null || true
    kill_prefix_processes
    rm -rf "${wine_logs:?}"
}

# Starts a Windows program under Wine and waits, bounded, until its main
# window is on the X display; sets program_pid and program_window.
#   start_windows_program PROGRAM.exe
start_windows_program() {
    start_program wine "$1" || return 1
    xdotool windowfocus "$program_window" 2>/dev/null || true
}
