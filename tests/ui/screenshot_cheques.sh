#!/usr/bin/env bash
# Saves a screenshot of the cheque printing window and a PDF of the faces of the demo
# cheques, on a virtual X server.
# Usage: tests/ui/screenshot_cheques.sh [output-dir]   (default: build/screenshots)
exec "$(dirname "${BASH_SOURCE[0]}")/xvfb_screenshots.sh" test_banking '*ChequeScreenshot*' 'cheques_*' "$@"
