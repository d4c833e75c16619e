#!/usr/bin/env bash
# Saves screenshots of the payable-titles window and of a title's detail with demo titles,
# on a virtual X server.
# Usage: tests/ui/screenshot_titulos.sh [output-dir]   (default: build/screenshots)
exec "$(dirname "${BASH_SOURCE[0]}")/xvfb_screenshots.sh" test_payables '*TitulosScreenshot*' 'titulos_*' "$@"
