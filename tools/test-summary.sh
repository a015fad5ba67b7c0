#!/usr/bin/env bash
# Runs CTest for a preset, its tests as many at once as CTEST_PARALLEL_LEVEL
# says (one by default), and prints one line: how many passed and how long
# it took; when a test fails, CTest's whole report, with the failing tests'
# output, on standard error, then a line that names them.
#   tools/test-summary.sh PRESET
set -uo pipefail
source "$(dirname "$0")/duration.sh"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
start=$SECONDS
status=0
ctest --preset "$1" --output-on-failure >"$log" 2>&1 || status=$?
took=$(duration $((SECONDS - start)))
count=$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log")
if [[ $status -eq 0 ]]; then
    echo "test: ${count:-all} passed in $took"
else
    cat "$log" >&2
    failed=$(sed -En 's/^[[:space:]]*[0-9]+ - (.*) \(.*\)$/\1/p' "$log" | paste -sd' ')
    if [[ -n $failed ]]; then
        echo "test: $(wc -w <<<"$failed") of $count failed after $took: $failed"
    else
        echo "test: CTest failed with status $status after $took"
    fi
fi
exit "$status"
