#!/usr/bin/env bash
# Opening a Matroska file with 10,000 chapters (10 editions of 1,000, behind 250 MB of clusters)
# from the command line until the Matroska editor shows the filled tree, against
# `mkvextract FILE chapters` on the same file:
#
#   1. in the program: bench_open_matroska (the command-line load into the main window started as
#      the program starts it, offscreen) and mkvextract, each repeated by Google Benchmark;
#   2. the whole program under one Xvfb display: from starting `quillon FILE` to its window being
#      shown (the window shows once the file is in the tree), start-up included, beside
#      `quillon` alone and beside mkvextract's run.
#
#   bench/open_matroska.sh [BUILD_FOLDER] [RUNS]
#
# BUILD_FOLDER defaults to build-release (cmake -DCMAKE_BUILD_TYPE=Release -DQUILLON_TESTS=OFF).
set -euo pipefail
QUILLON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$QUILLON_ROOT/scripts/common.sh"
quillon_install_missing "${QUILLON_DISPLAY_PACKAGES[@]}"

build=${1:-$QUILLON_ROOT/build-release}
runs=${2:-7}
quillon="$build/quillon"
bench="$build/bench/bench_open_matroska"
[ -x "$quillon" ] && [ -x "$bench" ] || { echo "build $build first (quillon and bench_open_matroska)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# ---- 1. In the program (wall-clock times: the CPU time of mkvextract is spent in a child process)
echo "== in the program (offscreen), Google Benchmark"
QT_QPA_PLATFORM=offscreen "$bench" --benchmark_format=csv 2>/dev/null | tee "$work/bench.csv" | grep -v '^name' || true
open_ms=$(awk -F, '/BM_OpenFromCommandLine/ { print $3 }' "$work/bench.csv")
extract_ms=$(awk -F, '/BM_MkvextractChapters/ { print $3 }' "$work/bench.csv")
awk -v o="$open_ms" -v e="$extract_ms" \
  'BEGIN { printf "open into the tree %.1f ms, mkvextract chapters %.1f ms, ratio quillon/mkvextract: %.2f\n", o, e, o / e }'

# ---- 2. The whole program, on the file the benchmark made (chapters behind 250 MB of clusters)
echo "== the whole program under Xvfb, median of $runs runs"
large=/tmp/quillon-bench-open-matroska/chapters-at-end.mkv
[ -s "$large" ] || { echo "$large is missing: bench_open_matroska makes it" >&2; exit 1; }
ln -s "$large" "$work/large.mkv"

display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.05; done

# Milliseconds from starting the program to its shown main window; the program is ended then.
window_ms() {
  local home="$work/home.$RANDOM"
  mkdir -p "$home"
  local start end pid
  start=$(date +%s%N)
  HOME="$home" XDG_CONFIG_HOME="$home/.config" QUILLON_HOME="$home" "$quillon" "$@" >"$work/run.log" 2>&1 &
  pid=$!
  end=""
  for _ in $(seq 6000); do
    if xwininfo -root -tree 2>/dev/null | grep -F "\"" | grep -qi -- "Quillon ("; then
      end=$(date +%s%N)
      break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.002
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -n "$end" ] || { echo "no window" >&2; cat "$work/run.log" >&2; return 1; }
  echo $(((end - start) / 1000000))
}
extract_once_ms() {
  local start end
  start=$(date +%s%N)
  mkvextract "$work/large.mkv" chapters "$work/extracted.xml" >/dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

with_file=()
without_file=()
extract=()
for _ in $(seq "$runs"); do
  with_file+=("$(window_ms "$work/large.mkv")")
  without_file+=("$(window_ms)")
  extract+=("$(extract_once_ms)")
done
w=$(printf '%s\n' "${with_file[@]}" | median)
n=$(printf '%s\n' "${without_file[@]}" | median)
x=$(printf '%s\n' "${extract[@]}" | median)
echo "quillon large.mkv to the shown window: ${with_file[*]} ms (median $w ms)"
echo "quillon alone to the shown window:     ${without_file[*]} ms (median $n ms)"
echo "mkvextract large.mkv chapters:         ${extract[*]} ms (median $x ms)"
awk -v w="$w" -v n="$n" -v x="$x" 'BEGIN {
  printf "the file costs %d ms beyond start-up; ratio (quillon with file)/mkvextract: %.2f, (file share)/mkvextract: %.2f\n", w - n, w / x, (w - n) / x }'
