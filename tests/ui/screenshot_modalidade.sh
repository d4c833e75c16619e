#!/usr/bin/env bash
# Saves screenshots of the payment-method window on demo titles of three paying banks, on a
# virtual X server.
# Usage: tests/ui/screenshot_modalidade.sh [output-dir]   (default: build/screenshots)
exec "$(dirname "${BASH_SOURCE[0]}")/xvfb_screenshots.sh" test_paymethod '*ModalidadeScreenshot*' 'modalidade_*' "$@"
