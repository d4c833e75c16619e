#!/usr/bin/env bash
# Saves the first page of each payment receipt layout as a picture, with demo titles.
# Usage: tests/ui/screenshot_recibos.sh [output-dir]   (default: build/screenshots)
exec "$(dirname "${BASH_SOURCE[0]}")/xvfb_screenshots.sh" test_payables '*Recibos*:*DuasVias*:*PorData*' 'recibo_*.png' "$@"
