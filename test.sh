#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-test/, starts the test services (those that
# tests/services.sh provides, when it exists) and runs the tests.
set -euo pipefail
QUILLON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$QUILLON_ROOT/scripts/common.sh"

quillon_install_missing "${QUILLON_PACKAGES[@]}" "${QUILLON_TEST_PACKAGES[@]}"
# A locale with a decimal comma, for the tests that numbers are read the same in every locale.
quillon_ensure_locale de_DE.UTF-8
quillon_build "$QUILLON_ROOT/build-test" Debug -DQUILLON_SANITIZE=ON
# The fuzz targets are built with clang, not run: code that clang cannot compile does not land.
if [ "${QUILLON_FUZZ_BUILD:-1}" != 0 ]; then
  "$QUILLON_ROOT/fuzz/run.sh" --check
fi

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$QUILLON_ROOT/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Services the tests need live only as long as this script.
services_dir=$(mktemp -d)
cleanup() {
  [ -x "$QUILLON_ROOT/tests/services.sh" ] && "$QUILLON_ROOT/tests/services.sh" stop "$services_dir" || true
  rm -rf "$services_dir"
}
trap cleanup EXIT
if [ -x "$QUILLON_ROOT/tests/services.sh" ]; then
  # shellcheck disable=SC1090
  source <("$QUILLON_ROOT/tests/services.sh" start "$services_dir")
fi

cd "$QUILLON_ROOT/build-test"
ctest --output-on-failure -j "${QUILLON_JOBS:-$(nproc)}" --timeout 600 "$@"
