#!/usr/bin/env bash
# Runs CTest for a preset and prints its summary; when a test fails, CTest's
# whole report, with the failing tests' output.   tools/test-summary.sh PRESET
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
ctest --preset "$1" --output-on-failure >"$log" 2>&1 || status=$?
if [[ $status -eq 0 ]]; then
    grep -m1 '^Test project ' "$log"
    sed -n '/tests passed, /,$p' "$log"
else
    cat "$log"
fi
exit "$status"
