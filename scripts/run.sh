#!/usr/bin/env bash
# Installs what is missing, builds Lorvane and starts it.
set -euo pipefail
source "$(dirname "$0")/common.sh"
ensure_packages "${BUILD_PACKAGES[@]}"
build_preset run
exec "$LORVANE_ROOT/build/app/lorvane"
