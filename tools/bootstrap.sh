#!/usr/bin/env bash
# Installs the Debian packages that a purpose needs, when any are missing.
#   tools/bootstrap.sh run|test|bench|screenshot|package
set -euo pipefail

build=(cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins libgl-dev fonts-liberation2)
xserver=(xvfb xauth openbox xdotool x11-utils xclip)
testing=(libgtest-dev libgmock-dev clang libclang-rt-14-dev desktop-file-utils appstream)

case "${1:-}" in
    run) wanted=("${build[@]}" x11-utils) ;;
    test) wanted=("${build[@]}" "${xserver[@]}" "${testing[@]}") ;;
    bench) wanted=("${build[@]}" "${xserver[@]}" libbenchmark-dev python3) ;;
    screenshot) wanted=("${build[@]}" "${xserver[@]}" imagemagick) ;;
    package) wanted=("${build[@]}" dpkg-dev file) ;;
    *) echo "usage: $0 run|test|bench|screenshot|package" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    as_root=(sudo)
elif command -v sudo >/dev/null && [[ -t 0 ]]; then
    as_root=(sudo) # sudo asks for the password on the terminal
else
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}) and run this again." >&2
    exit 1
fi

echo "Installing missing Debian packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
