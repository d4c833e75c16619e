#!/usr/bin/env bash
# tools/format.sh: formats in place, with the pinned clang-format, every C++ file that
# tools/lint.sh checks (the project's own code; build/ and generated code are not).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
CLANG_FORMAT="$("$ROOT/tools/clang_format.sh")"
mapfile -t files < <(git ls-files -- src include host tests tools bench fuzz | grep -E '\.(cpp|h)$')
printf '%s\0' "${files[@]}" | xargs -0 -n 50 "$CLANG_FORMAT" -i
echo "format: ${#files[@]} files formatted with $CLANG_FORMAT"
