#!/usr/bin/env bash
# Builds a fuzz target with clang's libFuzzer, AddressSanitizer and UBSan (the project's
# own build with KORVA_FUZZ, in a build folder of its own), then runs it for a bounded
# time: texto (text and check-digit routines), retorno (the return readers' line parsing)
# or modalidade (the payment-method window's codes, PIX keys and the serial reader's
# packets). Any crash or sanitizer report ends it with a failure and the input beside it.
# Usage: fuzz/run.sh [texto|retorno|modalidade] [seconds]   (default texto, 60; FUZZ_BUILD_DIR moves the build)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
TARGET="${1:-texto}"
SECONDS_TO_RUN="${2:-60}"
JOBS="${KORVA_JOBS:-$(nproc)}"
case "$TARGET" in
  texto) MAX_LEN=512; SEEDS="$ROOT/fuzz/seeds" ;;
  retorno) MAX_LEN=4096; SEEDS="$ROOT/fuzz/seeds_retorno" ;;
  modalidade) MAX_LEN=1024; SEEDS="$ROOT/fuzz/seeds_modalidade" ;;
  *) echo "usage: fuzz/run.sh [texto|retorno|modalidade] [seconds]" >&2; exit 2 ;;
esac

need=()
command -v clang++-14 >/dev/null || need+=(clang-14)
dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q 'install ok installed' || need+=(libclang-rt-14-dev)
if ((${#need[@]})); then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${need[@]}" >/dev/null
fi

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}" CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
if [ ! -f "$BUILD/build.ninja" ]; then
  # The tree's warnings are the g++ build's business; this build is for the fuzzer.
  # Its optimisation and line tables are KORVA_FUZZ's own (build type None).
  CC=clang-14 CXX=clang++-14 cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DKORVA_FUZZ=ON -DKORVA_WERROR=OFF >/dev/null
fi
cmake --build "$BUILD" -j "$JOBS" --target "fuzz_$TARGET"

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1"
mkdir -p "$BUILD/corpus_$TARGET"
cd "$BUILD"
exec "$BUILD/fuzz/fuzz_$TARGET" -max_total_time="$SECONDS_TO_RUN" -max_len="$MAX_LEN" -timeout=10 \
  -artifact_prefix="$BUILD/$TARGET-" "corpus_$TARGET" "$SEEDS"
