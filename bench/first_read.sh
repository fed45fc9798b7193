#!/usr/bin/env bash
# The first read of a large file in a fresh process, as a user's first open pays for it, beside
# the warm read of the same process, for the program's readers against pugixml alone reading,
# parsing and walking the same file (bench/tools/FirstRead.cpp). Chapter XML of 1,000, 10,000
# and 100,000 chapters and tags XML of 5,000 Tags; every measurement is a process of its own, the
# program's read and pugixml's alternating. Prints the medians, the ratios to pugixml, the cost
# per chapter or Tag, the peak of the memory the read made against the file's size and the pages
# the first read touched fresh.
#
#   bench/first_read.sh [BUILD_FOLDER] [RUNS]
#
# BUILD_FOLDER defaults to build-release (cmake -DCMAKE_BUILD_TYPE=Release).
set -euo pipefail
QUILLON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build=${1:-$QUILLON_ROOT/build-release}
runs=${2:-11}
tool="$build/bench/quillon_first_read"
[ -x "$tool" ] || { echo "build $build first (quillon_first_read)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# compare LABEL KIND ANCHOR_KIND FILE COUNT: RUNS fresh processes of each, alternating.
compare() {
  local label=$1 kind=$2 anchor=$3 file=$4 count=$5
  : >"$work/q" && : >"$work/p"
  for _ in $(seq "$runs"); do
    "$tool" "$kind" "$file" "$count" >>"$work/q"
    "$tool" "$anchor" "$file" "$count" >>"$work/p"
  done
  local qf qw qp qx pf pw pp px mb
  qf=$(cut -d' ' -f1 <"$work/q" | median) qw=$(cut -d' ' -f2 <"$work/q" | median)
  qp=$(cut -d' ' -f3 <"$work/q" | median) qx=$(cut -d' ' -f5 <"$work/q" | median)
  pf=$(cut -d' ' -f1 <"$work/p" | median) pw=$(cut -d' ' -f2 <"$work/p" | median)
  pp=$(cut -d' ' -f3 <"$work/p" | median) px=$(cut -d' ' -f5 <"$work/p" | median)
  mb=$(head -1 "$work/q" | cut -d' ' -f4)
  awk -v l="$label" -v n="$count" -v qf="$qf" -v qw="$qw" -v qp="$qp" -v pf="$pf" -v pw="$pw" -v pp="$pp" -v qx="$qx" -v px="$px" -v mb="$mb" 'BEGIN {
    printf "%-22s first %8.1f ms (pugixml %8.1f, ratio %.2f)  warm %8.1f ms (pugixml %8.1f, ratio %.2f)\n", l, qf, pf, qf / pf, qw, pw, qw / pw
    printf "%-22s per item %.2f us first, %.2f us warm; peak %.1f MB = %.2f x the file of %.1f MB (pugixml %.2f x)\n", "", 1000 * qf / n, 1000 * qw / n, qp, qp / mb, mb, pp / mb
    printf "%-22s pages touched fresh by the first read %d (pugixml %d)\n", "", qx, px }'
}

for chapters in 1000 10000 100000; do
  "$tool" make-chapters "$chapters" "$work/chapters$chapters.xml"
  compare "chapter XML $chapters" chapters pugixml-chapters "$work/chapters$chapters.xml" "$chapters"
done
"$tool" make-tags 5000 "$work/tags5000.xml"
compare "tags XML 5000" tags pugixml-tags "$work/tags5000.xml" 5000
