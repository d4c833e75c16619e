#!/usr/bin/env bash
# Saves a screenshot of the host's batch window with a ticked title, on a virtual X server.
# Usage: tests/ui/screenshot_lotes.sh [output-dir]   (default: build/screenshots)
exec "$(dirname "${BASH_SOURCE[0]}")/xvfb_screenshots.sh" test_path '*LotesScreenshot*' 'lotes_*' "$@"
