#!/usr/bin/env bash
# Starts the program, or says in one line why it cannot and what to do instead.
set -euo pipefail
source "$(dirname "$0")/errors.sh"
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    echo "factorial: no display to open the window on (DISPLAY is not set); 'make screenshot' runs it under Xvfb and writes a PNG of the window instead." >&2
    exit 1
fi
if [[ -z ${WAYLAND_DISPLAY:-} ]] && ! xdpyinfo >/dev/null 2>&1; then
    echo "factorial: cannot open the display '$DISPLAY'; 'make screenshot' runs it under Xvfb and writes a PNG of the window instead." >&2
    exit 1
fi
exec "$@"
