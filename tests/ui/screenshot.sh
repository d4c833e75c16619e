#!/usr/bin/env bash
# Shows a sample window of the window platform on a virtual X server (a real window,
# not the offscreen platform) and saves PNG pictures of it; prints their paths.
# Usage: tests/ui/screenshot.sh [output-dir]   (default: build/screenshots)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="${KORVA_BUILD_DIR:-$ROOT/build}"
OUT="${1:-$BUILD/screenshots}"
if ! command -v xvfb-run >/dev/null || ! command -v xauth >/dev/null; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq xvfb xauth >/dev/null
fi
"$ROOT/korva" build >/dev/null
mkdir -p "$OUT"
xvfb-run -a -s "-screen 0 1280x900x24" \
  env QT_QPA_PLATFORM=xcb "$BUILD/tests/korva_sample_form" "$OUT"
