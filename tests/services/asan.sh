#!/usr/bin/env bash
# Runs the SOAP runtime and service-contract tests once under AddressSanitizer and
# UBSan, in a build directory of their own. Not part of ./korva test.
# Usage: tests/services/asan.sh [extra gtest arguments]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="${KORVA_ASAN_BUILD_DIR:-$ROOT/build-asan}"
JOBS="${KORVA_JOBS:-$(nproc)}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}" CCACHE_BASEDIR="$ROOT"
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVA_SANITIZE=ON >/dev/null
fi
cmake --build "$BUILD" -j "$JOBS" --target test_platform_soap test_services
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
for t in test_platform_soap test_services; do
  echo "== $t"
  "$BUILD/tests/$t" "$@" || status=1
done
exit $status
