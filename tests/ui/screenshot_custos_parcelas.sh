#!/usr/bin/env bash
# Saves screenshots of a demo title's cost-line dialog, its distribution page and the
# instalment generator, on a virtual X server.
# Usage: tests/ui/screenshot_custos_parcelas.sh [output-dir]   (default: build/screenshots)
exec "$(dirname "${BASH_SOURCE[0]}")/xvfb_screenshots.sh" test_payables '*CustosParcelasScreenshot*' 'custos_parcelas_*' "$@"
