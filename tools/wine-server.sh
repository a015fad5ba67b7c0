# Sourced by the Wine scripts: starts a Wine server for $WINEPREFIX in the
# foreground of a background job, so that it is known by pid, waits until it
# listens, and stops it and every process of the prefix when the script
# exits. Every wait is bounded.
#
# A program that crashes ends there: Wine's debugger, which would wait on it,
# is not to be started. Wine's menu builder stays off too: it would copy every
# shortcut that an installer makes into the host's own menus.
source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d"

# Every Wine process of this prefix, whoever started it: its server, and the
# programs that Wine's loader started (they carry WINELOADER).
kill_prefix_processes() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        grep -qzx "WINEPREFIX=$WINEPREFIX" "$environ" 2>/dev/null || continue
        if grep -qz '^WINELOADER=' "$environ" 2>/dev/null || [[ $(readlink "/proc/$pid/exe" 2>/dev/null) == */wineserver* ]]; then
            kill -9 "$pid" 2>/dev/null
        fi
    done
    return 0
}

start_wine_server() {
    mkdir -p "$WINEPREFIX"
    # What an earlier run that was killed outright left behind.
    kill_prefix_processes
    wineserver -f -p </dev/null >/dev/null 2>&1 &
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
    [[ -n $ready ]] || { echo "the Wine server did not start" >&2; return 1; }
    # Wine's own services start with the first program; started here, they
    # hold none of the caller's output, which a test runner reads to its end.
    wine cmd /c exit </dev/null >/dev/null 2>&1
}

stop_wine_server() {
    wineserver -k 2>/dev/null || true
    for _ in $(seq 200); do
        kill -0 "$wine_server" 2>/dev/null || break
        sleep 0.05
    done
    kill -9 "$wine_server" 2>/dev/null || true
    wait "$wine_server" 2>/dev/null || true
    kill_prefix_processes
}

# Starts a Windows program under Wine and waits, bounded, until its main
# window is on the X display; sets program_pid and program_window.
#   start_windows_program PROGRAM.exe
start_windows_program() {
    wine "$1" &
    program_pid=$!
    program_window=$(wait_for_window "$FORM_CAPTION") || { echo "no window of $1 on the display" >&2; return 1; }
    xdotool windowfocus "$program_window" 2>/dev/null || true
}
