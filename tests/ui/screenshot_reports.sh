#!/usr/bin/env bash
# Saves screenshots of the report previews showing a listing, on a virtual X server.
# Usage: tests/ui/screenshot_reports.sh [output-dir]   (default: build/screenshots)
exec "$(dirname "${BASH_SOURCE[0]}")/xvfb_screenshots.sh" test_forms_reports 'PreviewScreenshot.*' '*.png' "$@"
