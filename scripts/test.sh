#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test.
set -euo pipefail
source "$(dirname "$0")/common.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
ensure_locales
build "$LORVANE_ROOT/build-test" -DLORVANE_WERROR=ON
cd "$LORVANE_ROOT/build-test"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
