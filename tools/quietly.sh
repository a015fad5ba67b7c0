#!/usr/bin/env bash
# Runs a command with its output kept aside: one line when it succeeds, all
# of the output when it fails.   tools/quietly.sh WHAT COMMAND...
set -uo pipefail
what=$1
shift
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if "$@" >"$log" 2>&1; then
    echo "$what: done"
else
    status=$?
    cat "$log"
    echo "$what: failed (status $status)"
    exit "$status"
fi
