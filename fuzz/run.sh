#!/usr/bin/env bash
# Builds a fuzz target with clang's libFuzzer, AddressSanitizer and UBSan in its own build
# folder, then runs it for a bounded time: texto (text and check-digit routines) or retorno
# (the return readers' line parsing).
# Usage: fuzz/run.sh [texto|retorno] [seconds]   (default texto, 60; FUZZ_BUILD_DIR moves the build)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
TARGET="${1:-texto}"
SECONDS_TO_RUN="${2:-60}"
case "$TARGET" in
  texto)
    SOURCES=("$ROOT/fuzz/fuzz_texto.cpp" "$ROOT/src/core/u_funcoes.cpp"
      "$ROOT/src/platform/text/extenso.cpp" "$ROOT/src/platform/text/checkdoc.cpp"
      "$ROOT/src/platform/exceptions.cpp")
    MAX_LEN=512; SEEDS="$ROOT/fuzz/seeds" ;;
  retorno)
    SOURCES=("$ROOT/fuzz/fuzz_retorno.cpp" "$ROOT/src/core/u_funcoes.cpp"
      "$ROOT/src/platform/exceptions.cpp" "$ROOT"/src/bankfiles/{recordlayout,fieldsteps,febraban240}.cpp
      "$ROOT/src/returns/linharetorno.cpp" "$ROOT/src/returns/arquivoretorno.cpp"
      "$ROOT/src/returns/retornocnab240.cpp" "$ROOT/src/returns/retornolayoutbanco.cpp")
    # Every reader's description: the readers named in include/korvafin/bancos.inc live in
    # src/returns/u_processarretorno<bank>.cpp (u_processarretorno.cpp itself is the window).
    for f in "$ROOT"/src/returns/u_processarretorno?*.cpp; do SOURCES+=("$f"); done
    MAX_LEN=4096; SEEDS="$ROOT/fuzz/seeds_retorno" ;;
  *) echo "usage: fuzz/run.sh [texto|retorno] [seconds]" >&2; exit 2 ;;
esac
CXX=clang++-14

need=()
command -v "$CXX" >/dev/null || need+=(clang-14)
dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q 'install ok installed' || need+=(libclang-rt-14-dev)
if ((${#need[@]})); then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${need[@]}" >/dev/null
fi

mkdir -p "$BUILD/corpus_$TARGET"
# Qt is built with reduced relocations: everything that includes it needs -fPIC.
FLAGS=(-std=c++20 -g -O1 -fPIC -fno-omit-frame-pointer
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
  -I"$ROOT/src" -I"$ROOT/include" $(pkg-config --cflags Qt6Core))
"$CXX" "${FLAGS[@]}" "${SOURCES[@]}" $(pkg-config --libs Qt6Core) -o "$BUILD/fuzz_$TARGET"

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1"
cd "$BUILD"
exec "./fuzz_$TARGET" -max_total_time="$SECONDS_TO_RUN" -max_len="$MAX_LEN" -timeout=10 \
  -artifact_prefix="$BUILD/$TARGET-" "corpus_$TARGET" "$SEEDS"
