#!/usr/bin/env bash
# Builds and tests the trees of tools/test-trees.txt (or those named), as many
# at once as the machine has cores for: one per two cores, the cores shared
# out among them for building (CMAKE_BUILD_PARALLEL_LEVEL) and for running
# tests at once (CTEST_PARALLEL_LEVEL), either of which the caller may set.
# Prints each tree's steps as they end, then the whole output of any step
# that failed, then each tree's time.
#   [JOBS=N] tools/test-trees.sh [TREE...]     (JOBS: the cores, nproc's by default)
set -uo pipefail
source "$(dirname "$0")/duration.sh"
cd "$(dirname "$0")/.."

names=()
commands=()
while read -r name command; do
    [[ -z $name || $name == \#* ]] && continue
    if [[ $# -eq 0 || " $* " == *" $name "* ]]; then
        names+=("$name")
        commands+=("$command")
    fi
done <tools/test-trees.txt
for wanted in "$@"; do
    [[ " ${names[*]} " == *" $wanted "* ]] || { echo "no tree named $wanted in tools/test-trees.txt" >&2; exit 2; }
done
[[ ${#names[@]} -gt 0 ]] || { echo "tools/test-trees.txt names no tree" >&2; exit 2; }

jobs=${JOBS:-$(nproc)}
at_once=$((jobs / 2 < 1 ? 1 : jobs / 2))
at_once=$((at_once > ${#names[@]} ? ${#names[@]} : at_once))
# Rounded down: the release tree's two builds at once, and the programs that
# tests start, take more than their share already.
share=$((jobs / at_once))
# One tree at a time builds as it always did, with all the cores.
[[ $at_once -gt 1 ]] && export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$share}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$share}

logs=build/test-trees
rm -rf "$logs"
mkdir -p "$logs"
echo "${#names[@]} trees, $at_once at once on $jobs cores" \
     "(build jobs: ${CMAKE_BUILD_PARALLEL_LEVEL:-as many as Ninja likes}, tests at once: $CTEST_PARALLEL_LEVEL)"

# A tree's steps, each line under its name; what the steps say when one
# fails goes to the tree's log; its status and time to its result.
run_tree() { # INDEX
    local name=${names[$1]} start=$SECONDS status
    bash -c "${commands[$1]}" 2>"$logs/$name.log" </dev/null |
        while IFS= read -r line; do printf '%-10s %s\n' "$name" "$line"; done
    status=${PIPESTATUS[0]}
    echo "$status $((SECONDS - start))" >"$logs/$name.result"
}

start=$SECONDS
running=0
for i in "${!names[@]}"; do
    if [[ $running -ge $at_once ]]; then
        wait -n
        running=$((running - 1))
    fi
    run_tree "$i" &
    running=$((running + 1))
done
wait

failed=()
for name in "${names[@]}"; do
    read -r status _ <"$logs/$name.result"
    [[ $status -eq 0 ]] && continue
    failed+=("$name")
    echo
    echo "==== $name failed; what its failing step said ===="
    cat "$logs/$name.log"
done

echo
for name in "${names[@]}"; do
    read -r status seconds <"$logs/$name.result"
    printf '%-10s %-7s %s\n' "$name" "$([[ $status -eq 0 ]] && echo passed || echo FAILED)" "$(duration "$seconds")"
done
printf '%-10s %-7s %s\n' all "$([[ ${#failed[@]} -eq 0 ]] && echo passed || echo FAILED)" "$(duration $((SECONDS - start)))"
[[ ${#failed[@]} -eq 0 ]]
