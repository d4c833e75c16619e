#!/usr/bin/env bash
# Saves a screenshot of the cheque printing window and a PDF of the faces of the demo
# cheques, on a virtual X server.
# Usage: tests/ui/screenshot_cheques.sh [output-dir]   (default: build/screenshots)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
OUT="${1:-$ROOT/build/screenshots}"
if ! command -v xvfb-run >/dev/null || ! command -v xauth >/dev/null; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq xvfb xauth >/dev/null
fi
"$ROOT/korva" build
mkdir -p "$OUT"
xvfb-run -a -s "-screen 0 1400x1000x24" \
  env QT_QPA_PLATFORM=xcb KORVA_SCREENSHOT_DIR="$OUT" \
  "${KORVA_BUILD_DIR:-$ROOT/build}/tests/test_banking" --gtest_filter='*ChequeScreenshot*'
echo "in $OUT:"
ls -1 "$OUT"/cheques_*
