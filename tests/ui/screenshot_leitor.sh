#!/usr/bin/env bash
# Saves a screenshot of the bar-code reader's port settings dialog, on a virtual X server.
# Usage: tests/ui/screenshot_leitor.sh [output-dir]   (default: build/screenshots)
exec "$(dirname "${BASH_SOURCE[0]}")/xvfb_screenshots.sh" test_platform_serial '*Screenshot*' 'leitor_*' "$@"
