#!/usr/bin/env bash
# Installs what is missing, builds Lorvane and starts it.
set -euo pipefail
source "$(dirname "$0")/common.sh"
ensure_packages "${BUILD_PACKAGES[@]}"
build "$LORVANE_ROOT/build" -DLORVANE_BUILD_TESTS=OFF -DLORVANE_BUILD_BENCHMARKS=OFF
exec "$LORVANE_ROOT/build/app/lorvane"
