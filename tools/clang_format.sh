#!/usr/bin/env bash
# Prints the path of the one clang-format the tree is formatted with, installing its
# Debian package when it is missing: another version lays out the same file otherwise.
set -euo pipefail
VERSION=14
BIN="clang-format-$VERSION"
if ! command -v "$BIN" >/dev/null 2>&1; then
  echo "clang_format: installing $BIN" >&2
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$BIN" >&2
fi
command -v "$BIN"
