#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix that tools/wine-prefix.sh
# made, with a Wine server of its own that is stopped when the program has
# ended; the program's exit status is the script's.
#   WINEPREFIX=DIR tools/wine.sh PROGRAM.exe [ARGS...]
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX must name a prefix that tools/wine-prefix.sh made}"
[[ -f $WINEPREFIX/.factorial-ready ]] || { echo "no Wine prefix at $WINEPREFIX; tools/wine-prefix.sh makes it" >&2; exit 1; }
source "$(dirname "$0")/wine-server.sh"
start_wine_server
status=0
run_and_wait wine "$@" || status=$?
exit "$status"
