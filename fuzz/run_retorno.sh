#!/usr/bin/env bash
# Builds the fuzz target of the return readers with clang's libFuzzer, AddressSanitizer
# and UBSan in its own build folder, then runs it for a bounded time.
# Usage: fuzz/run_retorno.sh [seconds]   (default 60; FUZZ_BUILD_DIR to move the build folder)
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

mkdir -p "$BUILD/corpus_retorno"
FLAGS=(-std=c++20 -g -O1 -fPIC -fno-omit-frame-pointer
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
  -I"$ROOT/src" $(pkg-config --cflags Qt6Core))
SOURCES=("$ROOT/fuzz/fuzz_retorno.cpp" "$ROOT/src/core/u_funcoes.cpp"
  "$ROOT/src/platform/exceptions.cpp" "$ROOT/src/payfiles/recordlayout.cpp"
  "$ROOT/src/returns/linharetorno.cpp" "$ROOT/src/returns/arquivoretorno.cpp"
  "$ROOT/src/returns/retornocnab240.cpp"
  "$ROOT"/src/returns/u_processarretorno{brasil,cnab240,bradescocnab240,real,itau,santander}.cpp)
"$CXX" "${FLAGS[@]}" "${SOURCES[@]}" $(pkg-config --libs Qt6Core) -o "$BUILD/fuzz_retorno"

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1"
cd "$BUILD"
exec ./fuzz_retorno -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -timeout=10 \
  -artifact_prefix="$BUILD/retorno-" corpus_retorno "$ROOT/fuzz/seeds_retorno"
