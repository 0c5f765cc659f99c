# Shared by run.sh and test.sh: installs missing Debian packages and builds.
# shellcheck shell=bash

LORVANE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# librsvg2-bin renders the icon's pictures from its drawing; icoutils packs
# them into the Windows icon file, which the builds with tests make too.
BUILD_PACKAGES=(g++ cmake make pkg-config qt6-base-dev qt6-base-dev-tools libicu-dev
                libxcb1-dev libxcb-xfixes0-dev libxcb-damage0-dev libfontconfig-dev libgtest-dev libbenchmark-dev fonts-liberation2
                librsvg2-bin icoutils)
# The Windows build: the mingw-w64 cross-compiler (posix threads), NSIS for
# the installer, the icon's renderers, GoogleTest's sources to build for
# Windows and the Python its tests' configuration looks up; Wine runs what it
# built.
WINDOWS_BUILD_PACKAGES=(g++-mingw-w64-x86-64-posix cmake make nsis librsvg2-bin icoutils googletest python3)
WINDOWS_TEST_PACKAGES=(wine wine64)
# What a desktop on an Xvfb display and a user's actions on it need, with
# Chinese and Devanagari faces for the scripts the text boxes are tested in.
DESKTOP_PACKAGES=(xvfb openbox xdotool x11-utils wmctrl xclip imagemagick fonts-wqy-microhei fonts-lohit-deva)
# Wayland desktops nested on Xvfb: GNOME's and KDE's compositors with their
# XWayland, a Wayland copy tool, Qt's Wayland platform, a session bus and the
# accessibility bus through which the tests read the window.
WAYLAND_TEST_PACKAGES=(mutter kwin-wayland xwayland wl-clipboard qt6-wayland dbus-daemon dbus-bin
                       at-spi2-core gir1.2-atspi-2.0 python3-gi)
# The window tests also run a window manager without side borders on a
# session bus of its own, and set the display's resolution with xrdb; the
# packaging test checks the .deb with lintian and renders its manual pages
# with man.
TEST_PACKAGES=("${DESKTOP_PACKAGES[@]}" "${WAYLAND_TEST_PACKAGES[@]}" metacity x11-xserver-utils
               clang libclang-rt-14-dev locales python3 desktop-file-utils appstream dpkg-dev file
               lintian man-db)

# scripts/format.sh: clang-format, with its script that formats the lines a
# diff touches.
FORMAT_PACKAGES=(clang-format git)

# The locales the desktop tests run Lorvane in: legacy ones, and UTF-8 ones
# whose language has an ANSI code page.
TEST_LOCALES=("zh_CN GBK zh_CN.gbk" "en_US ISO-8859-1 en_US.iso88591"
              "zh_CN UTF-8 zh_CN.utf8" "ja_JP UTF-8 ja_JP.utf8" "ru_RU UTF-8 ru_RU.utf8" "en_US UTF-8 en_US.utf8")

ensure_locales() {
    local entry input charset name
    for entry in "${TEST_LOCALES[@]}"; do
        read -r input charset name <<<"$entry"
        locale -a | grep -qx "$name" && continue
        if [ "$(id -u)" -ne 0 ]; then
            echo "Missing locale $name. Generate it with:" >&2
            echo "sudo localedef -i $input -f $charset ${input}.${charset}" >&2
            exit 1
        fi
        localedef -i "$input" -f "$charset" "${input}.${charset}"
    done
}

# Installs the packages named that are not installed yet: with apt-get as
# root, otherwise it prints the command to run and fails.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Install them with:" >&2
        echo "sudo apt-get install ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build_preset NAME: configures and builds with the CMake preset NAME.
build_preset() {
    (cd "$LORVANE_ROOT" && cmake --preset "$1" && cmake --build --preset "$1" --parallel "$(nproc)")
}

# Starts an Xvfb display of its own with openbox on it, exports DISPLAY and
# stops both when the script exits; processes added to DESKTOP_PIDS are
# stopped with them.
start_desktop() {
    local display xvfb_pid
    exec 3< <(Xvfb -displayfd 1 -screen 0 "${1:-1280x1024x24}" -nolisten tcp 2>/dev/null & echo "pid $!")
    read -r _ xvfb_pid <&3
    read -r display <&3
    export DISPLAY=":$display"
    openbox 2>/dev/null &
    DESKTOP_PIDS=($! "$xvfb_pid")
    trap 'kill "${DESKTOP_PIDS[@]}" 2>/dev/null || true' EXIT
    until wmctrl -m >/dev/null 2>&1; do sleep 0.1; done
}
