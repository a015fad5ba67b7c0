#!/usr/bin/env bash
# The installer as a Windows user meets it, under Wine in a prefix of its own
# made afresh, under tools/with-x.sh with no window manager: its tables, a
# quiet install, the installed program started and closed with Alt+C, its
# Start-menu shortcut and its entry in Add/Remove Programs, the same version
# installed again, a newer one over it, an older one refused, and an uninstall
# that leaves the prefix's files and registry as they were; then an install
# into a folder of the user's choice, which the newer version's upgrade keeps.
#   installer_test.sh PREFIX FACTORIAL.msi NEWER.msi SHORTCUT_INFO.exe FACTORIAL.exe
set -euo pipefail
tools=$(cd "$(dirname "$0")/../../tools" && pwd)
WINEPREFIX=$(realpath -m "$1")
msi=$(realpath "$2")
newer=$(realpath "$3")
shortcut_info=$(realpath "$4")
program=$(realpath "$5")
export WINEPREFIX
rm -rf "$WINEPREFIX"
"$tools/wine-prefix.sh" "$WINEPREFIX"
source "$tools/wine-server.sh"

drive_c=$WINEPREFIX/drive_c
installed="$drive_c/Program Files/factorial"
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

property() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v name="$2" '$1 == name { print $2 }'; }
version=$(property "$msi" ProductVersion)
product=$(property "$msi" ProductCode)
newer_version=$(property "$newer" ProductVersion)
newer_product=$(property "$newer" ProductCode)

# The tables that make it a per-machine, upgradable install.
[[ $(property "$msi" ALLUSERS) == 1 ]] || fail "ALLUSERS is not 1: not a per-machine install"
[[ $(property "$msi" Manufacturer) == 'factorial developers' ]] || fail "no publisher"
[[ $(property "$msi" UpgradeCode) == "$(property "$newer" UpgradeCode)" ]] || fail "the versions' UpgradeCodes differ"
[[ $product != "$newer_product" ]] || fail "two versions share a product code"
msiinfo export "$msi" Directory | grep $'^INSTALLDIR\tProgramFiles64Folder\tfactorial' >/dev/null || fail "not installed into Program Files\\factorial"
msiinfo export "$msi" Shortcut | grep $'^StartMenuShortcut\tProgramMenuFolder\tFactorial\t' >/dev/null || fail "no Start-menu shortcut"
msiinfo export "$msi" Upgrade | grep 'WIX_UPGRADE_DETECTED' >/dev/null || fail "no upgrade of older versions"
msiinfo export "$msi" InstallExecuteSequence | grep '^RemoveExistingProducts' >/dev/null || fail "an upgrade would not remove the older version"
pass "the tables"

# How often the registry names the product codes or the program's own key,
# in the registry files that the Wine server writes when it stops.
registry_mentions() {
    stop_wine_server
    mentions=$(cat "$WINEPREFIX"/system.reg "$WINEPREFIX"/user.reg |
        grep -i -c -e "${product//[\{\}]/}" -e "${newer_product//[\{\}]/}" -e '^\[Software\\\\factorial\]' || true)
    start_wine_server
}
# Every file and folder but Windows Installer's own cache folder, which the
# first install makes and which every Windows has.
files() { (cd "$drive_c" && find . -path ./windows/temp -prune -o ! -path ./windows/Installer -print | LC_ALL=C sort); }
entries() { wine reg query "$uninstall" /s /reg:64 2>/dev/null | tr -d '\r' | grep -c 'DisplayName *REG_SZ *Factorial$' || true; }
arp() { wine reg query "$uninstall\\$1" /v "$2" /reg:64 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"; }
msiexec() { # /i|/x PACKAGE [PROPERTY=VALUE...]
    wine msiexec "$1" "$(winepath -w "$2" 2>/dev/null)" "${@:3}" /qn 2>/dev/null
}

start_wine_server
files >"$WINEPREFIX/files.before"
registry_mentions
[[ $mentions == 0 ]] || fail "the new prefix already knows the product"

msiexec /i "$msi" || fail "msiexec /i ended with status $?"
cmp -s "$installed/factorial.exe" "$program" || fail "no factorial.exe in Program Files\\factorial"
[[ -f $installed/README.txt ]] || fail "no README.txt beside it"
# UTF-8 that Notepad knows as such, CRLF throughout, the title underlined.
readme=$installed/README.txt
[[ $(head -c 3 "$readme" | od -An -tx1 | tr -d ' \n') == efbbbf ]] || fail "README.txt has no byte-order mark"
[[ $(grep -vc $'\r$' "$readme") == 0 ]] || fail "README.txt has lines that end in LF alone"
title=$(sed -n '1{s/^\xEF\xBB\xBF//;s/\r$//;p}' "$readme")
rule=$(sed -n '2{s/\r$//;p}' "$readme")
[[ ${#rule} == "${#title}" && $rule =~ ^=+$ ]] || fail "README.txt's title '$title' is underlined '$rule'"
[[ $(entries) == 1 ]] || fail "Add/Remove Programs lists $(entries) entries"
[[ $(arp "$product" DisplayVersion) == "$version" ]] || fail "Add/Remove Programs shows version '$(arp "$product" DisplayVersion)'"
[[ $(arp "$product" Publisher) == 'factorial developers' ]] || fail "Add/Remove Programs shows no publisher"
[[ $(arp "$product" InstallLocation) == 'C:\Program Files\factorial\' ]] ||
    fail "Add/Remove Programs names the folder '$(arp "$product" InstallLocation)'"
registry_mentions
[[ $mentions -gt 0 ]] || fail "the registry does not name the installed product"
pass "installed $version"

# Windows puts a per-machine install's shortcut in all users' Programs
# folder; Wine 8 puts it in the user's own, which the check allows.
mapfile -t shortcut < <(wine "$shortcut_info" Factorial 2>/dev/null | tr -d '\r')
[[ ${#shortcut[@]} -eq 4 ]] || fail "no Start-menu shortcut named Factorial"
[[ ${shortcut[1]} == 'C:\Program Files\factorial\factorial.exe' ]] || fail "the shortcut starts '${shortcut[1]}'"
[[ ${shortcut[2]} == 'C:\Program Files\factorial\' ]] || fail "the shortcut starts in '${shortcut[2]}'"
[[ ${shortcut[3]} == *'MAINICON.ico,0' ]] || fail "the shortcut's icon is '${shortcut[3]}'"
pass "the shortcut (${shortcut[0]} Programs) starts ${shortcut[1]}"

start_windows_program 'C:\Program Files\factorial\factorial.exe' || fail "the installed program showed no window"
xdotool key alt+c
status=0
wait_for_exit "$program_pid" 10 || status=$?
[[ $status -ne 124 ]] || fail "Alt+C did not end the installed program"
[[ $status -eq 0 ]] || fail "the installed program ended with status $status"
pass "the installed program started and ended with status 0"

msiexec /i "$msi" || fail "installing the same version again ended with status $?"
[[ $(entries) == 1 ]] || fail "the same version installed again lists $(entries) entries"
pass "the same version again keeps one copy"

msiexec /i "$newer" || fail "installing $newer_version ended with status $?"
[[ $(entries) == 1 ]] || fail "the newer version lists $(entries) entries"
[[ $(arp "$newer_product" DisplayVersion) == "$newer_version" ]] || fail "the newer version is not listed"
[[ -z $(arp "$product" DisplayVersion) ]] || fail "the older version is still listed"
[[ $(find "$drive_c" -iname factorial.exe | wc -l) == 1 ]] || fail "more than one factorial.exe"
pass "$newer_version replaced $version"

msiexec /i "$msi" && fail "the older version installed over the newer one"
[[ $(arp "$newer_product" DisplayVersion) == "$newer_version" ]] || fail "refusing the older version lost the newer one"
pass "the older version is refused"

msiexec /x "$newer" || fail "msiexec /x ended with status $?"
[[ $(entries) == 0 ]] || fail "Add/Remove Programs still lists it"
diff <(cat "$WINEPREFIX/files.before") <(files) || fail "the uninstall left or took files"
registry_mentions
[[ $mentions == 0 ]] || fail "the registry still holds $mentions of the product's keys or values"
pass "the uninstall left nothing behind"

# A folder of the user's own, in a folder that is there already, and an
# upgrade that goes into the same folder without being told.
mkdir "$drive_c/Tools"
files >"$WINEPREFIX/files.before"
chosen='C:\Tools\Factorial N'
chosen_here="$drive_c/Tools/Factorial N"
msiexec /i "$msi" "INSTALLDIR=$chosen" || fail "msiexec /i INSTALLDIR=... ended with status $?"
cmp -s "$chosen_here/factorial.exe" "$program" || fail "no factorial.exe in $chosen"
[[ ! -e $installed ]] || fail "Program Files\\factorial was made all the same"
[[ $(arp "$product" InstallLocation) == "$chosen\\" ]] ||
    fail "Add/Remove Programs names the folder '$(arp "$product" InstallLocation)'"
pass "installed $version into $chosen"

msiexec /i "$newer" || fail "installing $newer_version over the one in $chosen ended with status $?"
[[ $(arp "$newer_product" DisplayVersion) == "$newer_version" ]] || fail "the newer version is not listed"
[[ $(find "$drive_c" -iname factorial.exe) == "$chosen_here/factorial.exe" ]] ||
    fail "$newer_version's factorial.exe is not in $chosen alone: $(find "$drive_c" -iname factorial.exe | tr '\n' ' ')"
[[ $(arp "$newer_product" InstallLocation) == "$chosen\\" ]] ||
    fail "Add/Remove Programs names the folder '$(arp "$newer_product" InstallLocation)'"
pass "$newer_version went into $chosen too"

msiexec /x "$newer" || fail "msiexec /x ended with status $?"
diff <(cat "$WINEPREFIX/files.before") <(files) || fail "the uninstall left or took files"
registry_mentions
[[ $mentions == 0 ]] || fail "the registry still holds $mentions of the product's keys or values"
pass "the uninstall left $chosen and the registry as they were"
report
