#!/usr/bin/env bash
# The icons in the tree are what tools/draw_icon.py draws, byte for byte and
# no file more or less, so that they are made again the same way and never
# edited by hand.
#   drawn_test.sh SOURCE-DIR
set -uo pipefail

source=$1
source "$source/tools/desktop.sh"
drawn=$(mktemp -d)
trap 'rm -rf "$drawn"' EXIT

check "tools/draw_icon.py draws" python3 "$source/tools/draw_icon.py" "$drawn"
check "main_window/icons holds what it draws" diff -r "$drawn" "$source/main_window/icons"
report
