#!/usr/bin/env bash
# Builds the fuzz target of the text and check-digit routines with clang's libFuzzer,
# AddressSanitizer and UBSan in its own build folder, then runs it for a bounded time.
# Usage: fuzz/run.sh [seconds]   (default 60; FUZZ_BUILD_DIR to move the build folder)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
SECONDS_TO_RUN="${1:-60}"
CXX=clang++-14

need=()
command -v "$CXX" >/dev/null || need+=(clang-14)
dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q 'install ok installed' || need+=(libclang-rt-14-dev)
if ((${#need[@]})); then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${need[@]}" >/dev/null
fi

mkdir -p "$BUILD/corpus"
# Qt is built with reduced relocations: everything that includes it needs -fPIC.
FLAGS=(-std=c++20 -g -O1 -fPIC -fno-omit-frame-pointer
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
  -I"$ROOT/src" $(pkg-config --cflags Qt6Core))
SOURCES=("$ROOT/fuzz/fuzz_texto.cpp" "$ROOT/src/core/u_funcoes.cpp"
  "$ROOT/src/platform/text/extenso.cpp" "$ROOT/src/platform/text/checkdoc.cpp"
  "$ROOT/src/platform/exceptions.cpp")
"$CXX" "${FLAGS[@]}" "${SOURCES[@]}" $(pkg-config --libs Qt6Core) -o "$BUILD/fuzz_texto"

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1"
cd "$BUILD"
exec ./fuzz_texto -max_total_time="$SECONDS_TO_RUN" -max_len=512 -timeout=10 \
  -artifact_prefix="$BUILD/" corpus "$ROOT/fuzz/seeds"
