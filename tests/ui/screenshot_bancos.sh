#!/usr/bin/env bash
# Saves screenshots of the bank detail window on its cheque tab and its bar-code types tab
# (the current type with and without the focus), of a bar-code layout (the type window
# with its fields) and the page of the bank list's printed listing, on a virtual X server.
# Usage: tests/ui/screenshot_bancos.sh [output-dir]   (default: build/screenshots)
exec "$(dirname "${BASH_SOURCE[0]}")/xvfb_screenshots.sh" test_banking '*BancoScreenshot*:ListagemBancos.*' 'bancos_*' "$@"
