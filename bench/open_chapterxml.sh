#!/usr/bin/env bash
# Opening chapter XML files of 10,000 and 100,000 chapters into the started main window against
# the chapter model's own read of the same files (bench_open_chapterxml, offscreen), repeated
# and interleaved; prints the medians and the ratio window / model read.
#
#   bench/open_chapterxml.sh [BUILD_FOLDER] [REPETITIONS]
#
# BUILD_FOLDER defaults to build-release (cmake -DCMAKE_BUILD_TYPE=Release -DQUILLON_TESTS=OFF).
set -euo pipefail
QUILLON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build=${1:-$QUILLON_ROOT/build-release}
repetitions=${2:-9}
bench="$build/bench/bench_open_chapterxml"
[ -x "$bench" ] || { echo "build $build first (bench_open_chapterxml)" >&2; exit 1; }

csv=$(QT_QPA_PLATFORM=offscreen "$bench" --benchmark_repetitions="$repetitions" \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null)
median() { echo "$csv" | awk -F, -v name="\"$1_median\"" '$1 == name { print $3 }'; }
for atoms in 10000 100000; do
  window=$(median "BM_OpenChapterXmlInWindow/$atoms")
  model=$(median "BM_ReadChapterXmlFile/$atoms")
  awk -v a="$atoms" -v w="$window" -v m="$model" \
    'BEGIN { printf "%6d chapters: window %.1f ms, model read %.1f ms, ratio %.2f\n", a, w, m, w / m }'
done
