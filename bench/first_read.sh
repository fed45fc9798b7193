#!/usr/bin/env bash
# The first read of a large file in a fresh process, as a user's first open pays for it, beside
# the warm read of the same process, for the program's readers alone (no window) against pugixml
# alone reading, parsing and walking the same XML (bench/tools/FirstRead.cpp). Chapter XML and
# Matroska files of 1,000, 10,000 and 100,000 chapters, tags XML and a Matroska file of 5,000 Tags
# (for a Matroska file pugixml reads the XML mkvextract writes of it); every measurement is a
# process of its own, the program's read and pugixml's alternating, each pair on one processor (a
# different one in each round, among those the script is given). Prints the medians, the ratios to
# pugixml (of the medians and the median of the rounds' ratios), the slowest first read over the
# fastest, the cost per MB of XML and per chapter or Tag, the processor time of the first read
# (the system's work for its page faults included; on a busy machine steadier than the clock), the
# peak of the memory the read made against the XML's size, the pages the first read touched fresh
# and the machine's load.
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
source "$QUILLON_ROOT/bench/support/Processors.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
# The slowest of numbers one a line over the fastest: far above 1 when runs fall into two kinds.
spread() { sort -n | awk '{ a[NR] = $1 } END { print a[NR] / a[1] }'; }

# compare LABEL KIND ANCHOR_KIND FILE COUNT [ANCHOR_FILE]: RUNS fresh processes of each,
# alternating; pugixml reads ANCHOR_FILE (default FILE), whose size the figures per MB take.
compare() {
  local label=$1 kind=$2 anchor=$3 file=$4 count=$5 anchor_file=${6:-$4} load_before
  load_before=$(cut -d' ' -f1-3 /proc/loadavg)
  : >"$work/q" && : >"$work/p"
  for round in $(seq "$runs"); do
    local processor=${processors[$(((round - 1) % ${#processors[@]}))]}
    taskset -c "$processor" "$tool" "$kind" "$file" "$count" >>"$work/q"
    taskset -c "$processor" "$tool" "$anchor" "$anchor_file" "$count" >>"$work/p"
  done
  local qf qw qp qx qc pf pw pp px pc mb qs ps paired
  qf=$(cut -d' ' -f1 <"$work/q" | median) qw=$(cut -d' ' -f2 <"$work/q" | median)
  qp=$(cut -d' ' -f3 <"$work/q" | median) qx=$(cut -d' ' -f5 <"$work/q" | median)
  pf=$(cut -d' ' -f1 <"$work/p" | median) pw=$(cut -d' ' -f2 <"$work/p" | median)
  pp=$(cut -d' ' -f3 <"$work/p" | median) px=$(cut -d' ' -f5 <"$work/p" | median)
  qc=$(cut -d' ' -f6 <"$work/q" | median) pc=$(cut -d' ' -f6 <"$work/p" | median)
  qs=$(cut -d' ' -f1 <"$work/q" | spread) ps=$(cut -d' ' -f1 <"$work/p" | spread)
  # The ratio of each round's pair, which ran on the same processor.
  paired=$(paste -d' ' <(cut -d' ' -f1 <"$work/q") <(cut -d' ' -f1 <"$work/p") | awk '{ print $1 / $2 }' | median)
  mb=$(head -1 "$work/p" | cut -d' ' -f4)
  awk -v l="$label" -v n="$count" -v qf="$qf" -v qw="$qw" -v qp="$qp" -v pf="$pf" -v pw="$pw" -v pp="$pp" -v qx="$qx" -v px="$px" -v mb="$mb" \
    -v qc="$qc" -v pc="$pc" -v qs="$qs" -v ps="$ps" -v pr="$paired" -v lb="$load_before" -v la="$(cut -d' ' -f1-3 /proc/loadavg)" 'BEGIN {
    printf "%-22s first %8.1f ms (pugixml %8.1f, ratio %.2f)  warm %8.1f ms (pugixml %8.1f, ratio %.2f)\n", l, qf, pf, qf / pf, qw, pw, qw / pw
    printf "%-22s first read on the processor %8.1f ms (pugixml %8.1f, ratio %.2f)\n", "", qc, pc, qc / pc
    printf "%-22s first reads: ratio in the rounds (median) %.2f; slowest / fastest %.2f (pugixml %.2f); %.1f ms per MB first, %.1f warm\n", "", pr, qs, ps, qf / mb, qw / mb
    printf "%-22s per item %.2f us first, %.2f us warm; peak %.1f MB = %.2f x the XML of %.1f MB (pugixml %.2f x)\n", "", 1000 * qf / n, 1000 * qw / n, qp, qp / mb, mb, pp / mb
    printf "%-22s pages touched fresh by the first read %d (pugixml %d); load %s before, %s after\n", "", qx, px, lb, la }'
}

echo "The reader alone, without a window, each read in a fresh process: the first open in the window,"
echo "which adds the tree and its paint, is the drop figure of bench/open_window.sh."
for chapters in 1000 10000 100000; do
  "$tool" make-chapters "$chapters" "$work/chapters$chapters.xml"
  compare "chapter XML $chapters" chapters pugixml-chapters "$work/chapters$chapters.xml" "$chapters"
done
for chapters in 1000 10000 100000; do
  mkv=$("$tool" make-matroska chapters "$chapters")
  mkvextract "$mkv" chapters "$work/extracted$chapters.xml" >/dev/null
  compare "Matroska $chapters" matroska pugixml-chapters "$mkv" "$chapters" "$work/extracted$chapters.xml"
done
"$tool" make-tags 5000 "$work/tags5000.xml"
compare "tags XML 5000" tags pugixml-tags "$work/tags5000.xml" 5000
mkv=$("$tool" make-matroska tags 5000)
mkvextract "$mkv" tags "$work/extracted-tags.xml" >/dev/null
compare "Matroska tags 5000" matroska-tags pugixml-tags "$mkv" 5000 "$work/extracted-tags.xml"
