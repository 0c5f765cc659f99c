#!/usr/bin/env bash
# Installs what is missing and cross-builds Lorvane for 64-bit Windows.
# build-windows/ then holds Lorvane.exe, lorvane-<version>-win64.zip (the
# program and a read-me) and the installer lorvane-<version>-win64-setup.exe.
set -euo pipefail
source "$(dirname "$0")/common.sh"
ensure_packages "${WINDOWS_BUILD_PACKAGES[@]}"
cd "$LORVANE_ROOT"
cmake --preset windows
cmake --build --preset windows --parallel "$(nproc)" --target lorvane lorvane_zip lorvane_installer
ls -l build-windows/Lorvane.exe build-windows/lorvane-*-win64.zip build-windows/lorvane-*-win64-setup.exe
