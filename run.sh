#!/usr/bin/env bash
# Installs what is missing, builds the optimised program into build/ and starts it with the
# given arguments (chapter files to open, or a command-line job).
set -euo pipefail
QUILLON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$QUILLON_ROOT/scripts/common.sh"

packages=("${QUILLON_PACKAGES[@]}")
[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ] && packages+=("${QUILLON_DISPLAY_PACKAGES[@]}")
quillon_install_missing "${packages[@]}"
quillon_build "$QUILLON_ROOT/build" Release -DQUILLON_TESTS=OFF -DQUILLON_BENCH=OFF

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  exec xvfb-run -a "$QUILLON_ROOT/build/quillon" "$@"
fi
exec "$QUILLON_ROOT/build/quillon" "$@"
