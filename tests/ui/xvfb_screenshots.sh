#!/usr/bin/env bash
# Runs one test program's screenshot tests on a virtual X server and lists what they saved.
# Usage: tests/ui/xvfb_screenshots.sh PROGRAM GTEST_FILTER FILE_PATTERN [output-dir]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
PROGRAM="$1"; FILTER="$2"; PATTERN="$3"
OUT="${4:-$ROOT/build/screenshots}"
if ! command -v xvfb-run >/dev/null || ! command -v xauth >/dev/null; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq xvfb xauth >/dev/null
fi
"$ROOT/korva" build
mkdir -p "$OUT"
xvfb-run -a -s "-screen 0 1400x1000x24" \
  env QT_QPA_PLATFORM=xcb KORVA_SCREENSHOT_DIR="$OUT" \
  "${KORVA_BUILD_DIR:-$ROOT/build}/tests/$PROGRAM" --gtest_filter="$FILTER"
echo "in $OUT:"
ls -1 "$OUT"/$PATTERN
