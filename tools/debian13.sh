#!/usr/bin/env bash
# The Qt tree on Debian 13 (trixie, Qt 6.8): configured, built and tested as
# on the machine (the dev preset), inside a minbase chroot that this script
# makes with debootstrap under build/debian13 the first time and reuses
# after, installing there with apt-get what the tree needs. The source is
# mounted read-only at /src and the tree is built in the chroot's /tree. The
# mounts live in a mount namespace of their own, so that they go with it
# on every way out. Needs root (or sudo) and Debian's archive.
#   tools/debian13.sh
set -euo pipefail
source "$(dirname "$0")/errors.sh"

source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$source_dir/build/debian13
root=$work/root
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
# What the dev preset's build and tests need there, as tools/bootstrap.sh
# installs them on Debian 12 (the sanitizers' clang aside).
packages=(cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins libgl-dev libxkbcommon-dev pkgconf fonts-liberation2
          xvfb xauth openbox xdotool x11-utils x11-xkb-utils xclip weston qt6-wayland
          libgtest-dev libgmock-dev desktop-file-utils appstream file python3 valgrind
          at-spi2-core dbus-daemon python3-pyatspi)

if [[ $(id -u) -ne 0 ]]; then
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        exec sudo -n "$0" "$@"
    fi
    echo "tools/debian13.sh makes and enters a chroot: run it as root" >&2
    exit 1
fi

# Runs a step with its output in build/debian13/STEP.log: one line when it
# succeeds, the end of the log when it fails.
step() { # WHAT LOG COMMAND...
    local what=$1 log=$work/$2.log
    shift 2
    if "$@" >"$log" 2>&1; then
        echo "Debian 13: $what: done"
    else
        local status=$?
        tail -n 200 "$log"
        echo "Debian 13: $what: failed (status $status, whole log in $log)"
        exit "$status"
    fi
}

# A chroot is kept once debootstrap has finished it; a half-made one is made
# again.
make_chroot() {
    rm -rf "$root"
    debootstrap --variant=minbase trixie "$root" "$mirror"
    touch "$root/.made"
}

# Runs a command in the chroot as root, with the source, the machine's name
# servers and the kernel's file systems mounted for it.
in_chroot() { # COMMAND (a string for bash)
    unshare --mount --propagation private bash -euc '
        root=$1 source_dir=$2
        mkdir -p "$root/src" "$root/tree"
        mount --bind "$source_dir" "$root/src"
        mount -o remount,bind,ro "$root/src"
        mount --bind /etc/resolv.conf "$root/etc/resolv.conf"
        mount -t proc proc "$root/proc"
        mount -t sysfs sysfs "$root/sys"
        mount --rbind /dev "$root/dev"
        mount -t tmpfs tmpfs "$root/tmp"
        exec chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
            DEBIAN_FRONTEND=noninteractive CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-4}" \
            CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-4}" bash -euc "$3"' \
        in_chroot "$root" "$source_dir" "$1"
}

# An install that was stopped half-way (the machine or the run interrupted)
# is finished first, as apt-get refuses to start over it.
install_packages() {
    in_chroot "missing=\$(dpkg-query -W -f='\${db:Status-Abbrev} \${Package}\n' ${packages[*]} 2>&1 | grep -v '^ii ' || true)
               [[ -z \$missing ]] && exit 0
               dpkg --configure -a
               apt-get update -q && apt-get install -y -q --no-install-recommends ${packages[*]}"
}

mkdir -p "$work"
if [[ ! -e $root/.made ]]; then
    step "a minbase chroot made with debootstrap" debootstrap make_chroot
fi
step "packages installed in the chroot" packages install_packages
in_chroot 'echo "Debian $(cat /etc/debian_version), Qt $(dpkg-query -W -f="\${Version}" qt6-base-dev)"'
step "configure" configure in_chroot 'cd /src && cmake --preset dev -B /tree'
step "build" build in_chroot 'cmake --build /tree'
log=$work/ctest.log
if in_chroot 'cd /tree && ctest --output-on-failure --timeout 600' >"$log" 2>&1; then
    sed -n '/tests passed, /,$p' "$log" | sed '/^$/d; s/^/Debian 13: /'
else
    status=$?
    cat "$log"
    echo "Debian 13: tests failed (status $status)"
    exit "$status"
fi
