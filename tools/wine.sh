#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix that tools/wine-prefix.sh
# made, with a Wine server of its own that is stopped when the program has
# ended; the program's exit status is the script's.
# WINE_LOGPIXELS=N runs it at N pixels per inch, which Wine takes from the
# registry when its session starts.
#   WINEPREFIX=DIR [WINE_LOGPIXELS=N] tools/wine.sh PROGRAM.exe [ARGS...]
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX must name a prefix that tools/wine-prefix.sh made}"
[[ -f $WINEPREFIX/.factorial-ready ]] || { echo "no Wine prefix at $WINEPREFIX; tools/wine-prefix.sh makes it" >&2; exit 1; }
source "$(dirname "$0")/wine-server.sh"

set_logpixels() {
    start_wine_server
    wine_quietly reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f
    stop_wine_server
}
[[ -n ${WINE_LOGPIXELS:-} ]] && set_logpixels "$WINE_LOGPIXELS"

start_wine_server
if [[ -n ${WINE_LOGPIXELS:-} ]]; then
    trap 'stop_wine_server; set_logpixels 96' EXIT
fi
status=0
run_and_wait wine "$@" || status=$?
exit "$status"
