#!/usr/bin/env bash
# Saves a picture of every window family of the library (janela_<name>.png) with its
# demo data, on a virtual X server.
# Usage: tests/ui/screenshot_janelas.sh [output-dir]   (default: build/screenshots)
exec "$(dirname "${BASH_SOURCE[0]}")/xvfb_screenshots.sh" test_windows '*JanelasScreenshot*' 'janela_*' "$@"
