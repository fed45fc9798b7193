#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs one of them.
#   fuzz/run.sh                 list the targets
#   fuzz/run.sh NAME [SECONDS]  run fuzz_NAME (default 300 s) on fuzz/corpus-NAME
#   fuzz/run.sh --check         only compile and link every target, unoptimised, into
#                               build-fuzz-check/ (what the test script does: code clang
#                               cannot build does not land)
set -euo pipefail
QUILLON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$QUILLON_ROOT/scripts/common.sh"
quillon_install_missing "${QUILLON_PACKAGES[@]}" clang libclang-rt-dev
if [ "${1:-}" = --check ]; then
  dir="$QUILLON_ROOT/build-fuzz-check"
  if [ ! -f "$dir/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$QUILLON_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCMAKE_C_FLAGS_DEBUG=-O0 -DCMAKE_CXX_COMPILER=clang++ \
      -DQUILLON_FUZZ=ON -DQUILLON_SANITIZE=ON -DQUILLON_TESTS=OFF -DQUILLON_BENCH=OFF
  fi
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/quillon-ccache}" CCACHE_BASEDIR="$QUILLON_ROOT" CCACHE_NOHASHDIR=1
  quillon_cmake_build "$dir" --target fuzz_all
  ls "$dir/fuzz" | grep '^fuzz_' | grep -v '_autogen$'
  exit 0
fi
CC=clang CXX=clang++ quillon_build "$QUILLON_ROOT/build-fuzz" RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DQUILLON_FUZZ=ON -DQUILLON_SANITIZE=ON -DQUILLON_TESTS=OFF -DQUILLON_BENCH=OFF
if [ $# -eq 0 ]; then
  ls "$QUILLON_ROOT/build-fuzz/fuzz" | grep '^fuzz_' | grep -v '_autogen$' || true
  exit 0
fi
name=$1
seconds=${2:-300}
corpus="$QUILLON_ROOT/fuzz/corpus-$name"
mkdir -p "$corpus" "$QUILLON_ROOT/fuzz/artifacts"
seeds=()
[ -d "$QUILLON_ROOT/fuzz/seeds/$name" ] && seeds+=("$QUILLON_ROOT/fuzz/seeds/$name")
export ASAN_OPTIONS="detect_leaks=0"
"$QUILLON_ROOT/build-fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -artifact_prefix="$QUILLON_ROOT/fuzz/artifacts/" \
  "$corpus" "${seeds[@]}"
