#!/usr/bin/env bash
# Installs the Debian packages that a purpose needs, when any are missing.
#   tools/bootstrap.sh run|test|web|run-web|windows|windows-package|bench|screenshot|package|release
set -euo pipefail
source "$(dirname "$0")/errors.sh"

build=(cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins libgl-dev fonts-liberation2)
xserver=(xvfb xauth openbox xdotool x11-utils xclip)
# A headless Wayland compositor, and Qt's platform for it.
wayland=(weston qt6-wayland)
testing=(libgtest-dev libgmock-dev clang libclang-rt-14-dev desktop-file-utils appstream python3)
# The accessibility bus, a session bus to run it on, and a client of it.
accessibility=(at-spi2-core dbus-daemon python3-pyatspi)
# A release; and for the check that it builds the same twice and is
# hardened, Debian's hardening-check.
releasing=(dpkg-dev file git faketime)
release_check=(devscripts)
# The Windows build, its GoogleTest from source, and Wine to run it in.
windows=(cmake ninja-build g++-mingw-w64-x86-64-posix googletest)
# Its installer and zip, made reproducibly, and the tools that read an
# installer's tables and a zip.
installer=(wixl msitools faketime zip unzip)
wine=(wine wine64 fonts-wine locales xvfb xauth xdotool x11-utils)
# The page: Debian's Emscripten (with its Node), terser for its script,
# brotli for its precompressed files, a server of files, and the faces that
# the page names.
web=(cmake ninja-build emscripten terser brotli python3 fonts-liberation2 fonts-dejavu-core)
# Its tests and figures in headless browsers driven over their own protocols.
browsers=(chromium firefox-esr python3-websocket brotli)

case "${1:-}" in
    run) wanted=("${build[@]}" x11-utils) ;;
    test) wanted=("${build[@]}" "${xserver[@]}" "${wayland[@]}" "${testing[@]}" "${accessibility[@]}" "${windows[@]}" "${installer[@]}" "${wine[@]}" "${releasing[@]}" "${release_check[@]}" "${web[@]}" "${browsers[@]}") ;;
    web) wanted=("${web[@]}") ;;
    run-web) wanted=("${web[@]}") ;;
    windows) wanted=("${windows[@]}") ;;
    windows-package) wanted=("${windows[@]}" "${installer[@]}") ;;
    bench) wanted=("${build[@]}" "${xserver[@]}" libbenchmark-dev python3 "${windows[@]}" "${wine[@]}" "${web[@]}" "${browsers[@]}") ;;
    screenshot) wanted=("${build[@]}" "${xserver[@]}" "${windows[@]}" "${wine[@]}" imagemagick "${web[@]}" "${browsers[@]}") ;;
    package) wanted=("${build[@]}" dpkg-dev file) ;;
    release) wanted=("${build[@]}" "${releasing[@]}" "${windows[@]}" "${installer[@]}" "${web[@]}") ;;
    *) echo "usage: $0 run|test|web|run-web|windows|windows-package|bench|screenshot|package|release" >&2; exit 2 ;;
esac

# The Windows tests run under a Cyrillic code page too, which Wine takes
# from the locale.
needs_locale=
if [[ " ${wanted[*]} " == *" wine "* ]] && ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
    needs_locale=1
fi

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[[ ${#missing[@]} -eq 0 && -z $needs_locale ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    as_root=(sudo)
elif command -v sudo >/dev/null && [[ -t 0 ]]; then
    as_root=(sudo) # sudo asks for the password on the terminal
else
    [[ ${#missing[@]} -gt 0 ]] && echo "Missing Debian packages: ${missing[*]}" >&2
    [[ ${#missing[@]} -gt 0 ]] && echo "Install them as root (apt-get install ${missing[*]}) and run this again." >&2
    [[ -n $needs_locale ]] && echo "Missing locale ru_RU.UTF-8: enable it in /etc/locale.gen and run locale-gen as root." >&2
    exit 1
fi

if [[ ${#missing[@]} -gt 0 ]]; then
    echo "Installing missing Debian packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${as_root[@]}" apt-get update -q
    "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8' && [[ -n $needs_locale ]]; then
    echo "Generating the locale ru_RU.UTF-8"
    "${as_root[@]}" sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
    "${as_root[@]}" locale-gen
fi
