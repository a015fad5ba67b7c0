#!/usr/bin/env bash
# Serves a page's folder on 127.0.0.1 at a free port, prints its address and
# opens it in the default browser where there is one; Ctrl+C stops it.
#   tools/run-web.sh FOLDER
set -euo pipefail
source "$(dirname "$0")/errors.sh"
folder=${1:?usage: $0 FOLDER}
[[ -f $folder/factorial.html ]] || { echo "no page in $folder: 'make web' builds it" >&2; exit 1; }
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$folder" >/dev/null 2>&1 &
server=$!
# Ctrl+C reaches the server too, which ends by itself; a stop of any other
# kind ends it here. Either way the script ends well.
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
trap 'exit 0' INT TERM
address="http://127.0.0.1:$port/factorial.html"
for _ in $(seq 100); do
    /usr/bin/python3 -c "import urllib.request, sys; urllib.request.urlopen(sys.argv[1], timeout=1)" "$address" 2>/dev/null && break
    kill -0 "$server" 2>/dev/null || { echo "the server did not start" >&2; exit 1; }
    sleep 0.05
done
echo "serving $folder at $address (Ctrl+C stops)"
if [[ -n ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]] && command -v xdg-open >/dev/null; then
    xdg-open "$address" >/dev/null 2>&1 || echo "no browser opened: open $address yourself"
fi
wait "$server"
