#!/usr/bin/env bash
# Makes the Wine prefix that a build tree's Windows tests run in, once:
# Wine's own fonts in its Fonts folder (Wine uses no others there), and
# windows placed by their own frames, with no window manager in between.
#   tools/wine-prefix.sh DIR
set -euo pipefail
WINEPREFIX=$(realpath -m "$1")
[[ -f $WINEPREFIX/.factorial-ready ]] && exit 0
rm -rf "$WINEPREFIX"
unset DISPLAY
source "$(dirname "$0")/wine-server.sh"
# The server's first program makes the prefix (see start_wine_server).
start_wine_server
wine_quietly wineboot --init
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
cat >"$WINEPREFIX/drive_c/settings.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

; A program that crashes ends, with no debugger waiting on it.
[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\AeDebug]
"Auto"="1"
"Debugger"=""
REG
wine_quietly regedit /S 'C:\settings.reg'
touch "$WINEPREFIX/.factorial-ready"
