#!/usr/bin/env bash
# What the Windows packages hand out, read with the tools that read them:
# factorial.exe's PE header (the Windows it is for, terminal-server aware,
# ASLR and DEP), and the portable zip, whose files sit in one folder named
# after the program and version.
#   package_test.sh OBJDUMP FACTORIAL.exe FACTORIAL.zip
set -uo pipefail
source "$(dirname "$0")/../../tools/desktop.sh"
objdump=$1
program=$2
zip=$3
folder=$(basename "$zip" .zip)

header=$("$objdump" -p "$program")
field() { awk -v name="$1" '$1 == name { print $2 }' <<<"$header"; }
flag() { grep -qx $'\t*'"$1" <<<"$header"; }
check "the subsystem is Windows 10.0 ($(field MajorSubsystemVersion).$(field MinorSubsystemVersion))" \
    test "$(field MajorSubsystemVersion).$(field MinorSubsystemVersion)" = 10.0
check "the OS version is 10.0 ($(field MajorOSystemVersion).$(field MinorOSystemVersion))" \
    test "$(field MajorOSystemVersion).$(field MinorOSystemVersion)" = 10.0
for characteristic in TERMINAL_SERVICE_AWARE DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    check "the program is marked $characteristic" flag "$characteristic"
done

check "the zip holds $folder/factorial.exe and $folder/README.txt, and nothing else" \
    test "$(unzip -Z1 "$zip" | LC_ALL=C sort | tr '\n' ' ')" = "$folder/README.txt $folder/factorial.exe "
check "the zip's factorial.exe is the one built" cmp -s <(unzip -p "$zip" "$folder/factorial.exe") "$program"
check "its README.txt names the folder to delete" grep -q "folder $folder" <(unzip -p "$zip" "$folder/README.txt")
report
