#!/usr/bin/env bash
# Saves screenshots of the bank detail window on its cheque tab and of a bar-code
# layout (the type window with its fields), on a virtual X server.
# Usage: tests/ui/screenshot_bancos.sh [output-dir]   (default: build/screenshots)
exec "$(dirname "${BASH_SOURCE[0]}")/xvfb_screenshots.sh" test_banking '*BancoScreenshot*' 'bancos_*' "$@"
