#!/usr/bin/env bash
# Configures, builds and tests one CMake preset's tree, a line a step, the
# whole output of a step only when it fails.   tools/cmake-tree.sh PRESET
set -uo pipefail
cd "$(dirname "$0")/.."
tools/quietly.sh configure cmake --preset "$1" &&
    tools/quietly.sh build cmake --build --preset "$1" &&
    tools/test-summary.sh "$1"
