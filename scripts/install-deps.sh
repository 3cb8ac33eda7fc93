#!/bin/sh
# Installs, on Debian 12, every package that building, running and testing Grubix needs.
# Checks first: when everything is present it finishes in well under a second, offline.
set -eu

PACKAGES="g++ cmake make ninja-build pkg-config libgtest-dev googletest \
qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-qpa-plugins libgl-dev \
gstreamer1.0-plugins-base gstreamer1.0-plugins-good \
fonts-dejavu-core xvfb xauth xdotool x11-utils imagemagick python3 python3-pil \
dpkg-dev file clang-format"
# The accessibility test: the AT-SPI bus, a D-Bus session of its own, the screen reader's
# Python bindings.
PACKAGES="$PACKAGES at-spi2-core python3-pyatspi dbus"
# Languages: Qt's translation tools and its CMake functions, Qt's own translations.
PACKAGES="$PACKAGES qt6-l10n-tools qt6-tools-dev qt6-translations-l10n"
# The package and its checks.
PACKAGES="$PACKAGES lintian appstream desktop-file-utils"
# make fuzz: clang with libFuzzer and the sanitizers' runtime; setpriv (util-linux) runs the
# tests that need an unprivileged user.
PACKAGES="$PACKAGES clang libclang-rt-14-dev util-linux"
# make bench-solver: the processor time of each solve (GNU time).
PACKAGES="$PACKAGES time"
# grubix-engine-mpi, the even layers built by the processes of an MPI run: Open MPI's headers,
# libraries and mpirun.
PACKAGES="$PACKAGES libopenmpi-dev openmpi-bin"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

echo "install-deps: installing:$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then SUDO="sudo -n"; else
        echo "install-deps: not root and no sudo; please install:$missing" >&2; exit 1
    fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q </dev/null
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing </dev/null
