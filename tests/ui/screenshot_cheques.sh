#!/usr/bin/env bash
# Saves a screenshot of the cheque printing window, of its print set-up on a machine with
# queues, and a PDF of the faces of the demo cheques, on a virtual X server.
# Usage: tests/ui/screenshot_cheques.sh [output-dir]   (default: build/screenshots)
exec "$(dirname "${BASH_SOURCE[0]}")/xvfb_screenshots.sh" test_banking '*ChequeScreenshot*:ChequesComFilas.TheFacesAndBacksGoToThePresetFile' 'cheques_*' "$@"
