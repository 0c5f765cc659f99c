#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every
# test; then builds again with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test once more, with a short
# fuzz run of the conversion; then cross-builds for Windows and runs the
# Windows build's tests under Wine.
set -euo pipefail
source "$(dirname "$0")/common.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_BUILD_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}"
ensure_locales
cd "$LORVANE_ROOT"
for preset in default sanitize windows; do
    echo "=== $preset build"
    build_preset "$preset"
    ctest --preset "$preset" --parallel "$(nproc)"
done
