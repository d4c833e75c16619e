#!/usr/bin/env bash
# Saves screenshots of a title's occurrence and attachment pages and of their dialogs, with
# demo data, on a virtual X server.
# Usage: tests/ui/screenshot_ocorrencias_anexos.sh [output-dir]   (default: build/screenshots)
exec "$(dirname "${BASH_SOURCE[0]}")/xvfb_screenshots.sh" test_payables '*OcorrenciasAnexosScreenshot*' '[oa][cn]*_*.png' "$@"
