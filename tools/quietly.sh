#!/usr/bin/env bash
# Runs a command with its output kept aside: one line when it succeeds, with
# how long it took; when it fails, all of its output on standard error, then
# the line that says so.   tools/quietly.sh WHAT COMMAND...
set -uo pipefail
source "$(dirname "$0")/duration.sh"
what=$1
shift
log=$(mktemp)
trap 'rm -f "$log"' EXIT
start=$SECONDS
if "$@" >"$log" 2>&1; then
    echo "$what: done in $(duration $((SECONDS - start)))"
else
    status=$?
    cat "$log" >&2
    echo "$what: failed with status $status after $(duration $((SECONDS - start)))"
    exit "$status"
fi
