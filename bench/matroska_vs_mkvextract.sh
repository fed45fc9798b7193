#!/usr/bin/env bash
# A Matroska file's chapters written as XML, as whole processes: `mkvextract FILE chapters OUT`
# against Quillon's window-less way (quillon_chapters_to_xml: the program's Matroska reader,
# chapter set and XML writer, without a window). The file has 10,000 chapters (10 editions of
# 1,000) put behind 100 MB of clusters by mkvpropedit, where files edited in place have them, so
# that both follow the SeekHead to the end of the file. Prints the medians and the ratio
# Quillon / mkvextract (at most 0.5 is the goal).
#
#   bench/matroska_vs_mkvextract.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR defaults to build-release (configure it with -DCMAKE_BUILD_TYPE=Release). The file
# is made once in /tmp/quillon-bench-mkvextract and reused by later runs.
set -euo pipefail
QUILLON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build=${1:-$QUILLON_ROOT/build-release}
runs=${2:-21}
tool=$build/bench/quillon_chapters_to_xml
if [ ! -x "$tool" ]; then
  cmake --build "$build" -j "${QUILLON_JOBS:-3}" --target quillon_chapters_to_xml >/dev/null
fi
for program in mkvmerge mkvpropedit mkvextract mkvinfo python3; do
  command -v "$program" >/dev/null || { echo "$program is missing" >&2; exit 1; }
done

folder=/tmp/quillon-bench-mkvextract
file=$folder/chapters10k.mkv
mkdir -p "$folder"
if [ ! -s "$file" ]; then
  python3 - "$folder" <<'PYTHON'
import struct, sys
folder = sys.argv[1]
# 10 editions of 1,000 chapters, each with an end, a name and a language.
with open(folder + "/chapters.xml", "w", encoding="utf-8") as out:
    out.write('<?xml version="1.0" encoding="UTF-8"?>\n<Chapters>\n')
    for edition in range(10):
        out.write("  <EditionEntry>\n    <EditionUID>%d</EditionUID>\n" % (1000 + edition))
        for i in range(1000):
            start = i * 60
            out.write("    <ChapterAtom>\n      <ChapterUID>%d</ChapterUID>\n" % (edition * 100000 + i + 1))
            out.write("      <ChapterTimeStart>%02d:%02d:00.000000000</ChapterTimeStart>\n" % (start // 3600, start // 60 % 60))
            out.write("      <ChapterTimeEnd>%02d:%02d:59.000000000</ChapterTimeEnd>\n" % (start // 3600, start // 60 % 60))
            out.write("      <ChapterDisplay>\n        <ChapterString>Chapter %d</ChapterString>\n" % (i + 1))
            out.write("        <ChapLanguageIETF>en</ChapLanguageIETF>\n      </ChapterDisplay>\n    </ChapterAtom>\n")
        out.write("  </EditionEntry>\n")
    out.write("</Chapters>\n")
# 2,500 fake VP8 key frames of 40 kB in an IVF file: 100 MB of clusters.
frames, size = 2500, 40000
with open(folder + "/frames.ivf", "wb") as out:
    out.write(b"DKIF" + struct.pack("<HH4sHHIII", 0, 32, b"VP80", 64, 64, 25, 1, frames) + b"\0" * 4)
    frame = bytes.fromhex("1000009d012a40004000") + b"\x5a" * (size - 10)
    for i in range(frames):
        out.write(struct.pack("<IQ", len(frame), i) + frame)
PYTHON
  mkvmerge -q -o "$file.part" "$folder/frames.ivf"
  mkvpropedit -q "$file.part" --chapters "$folder/chapters.xml"
  rm -f "$folder/frames.ivf"
  mv "$file.part" "$file"
fi

# Where the chapters lie (mkvinfo lists every top-level element only when verbose): behind the
# first cluster, or the SeekHead jump is not measured.
positions=$(mkvinfo -P -v "$file" | awk '/^\|\+ Chapters at/ {chapters=$NF} /^\|\+ Cluster at/ && !cluster {cluster=$NF} END {print chapters, cluster}')
read -r chapters_at cluster_at <<<"$positions"
if [ -z "$chapters_at" ] || [ -z "$cluster_at" ] || [ "$chapters_at" -le "$cluster_at" ]; then
  echo "the chapters of $file do not lie behind its clusters ($positions)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Milliseconds one run of the command takes, as a whole process.
time_ms() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  local end=$EPOCHREALTIME
  awk -v a="$start" -v b="$end" 'BEGIN {printf "%.3f\n", (b - a) * 1000}'
}
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# One run of each to warm the disk cache, then alternating runs.
time_ms mkvextract "$file" chapters "$work/mkvextract.xml" >/dev/null
time_ms "$tool" "$file" "$work/quillon.xml" >/dev/null
: >"$work/mkvextract.ms"
: >"$work/quillon.ms"
for ((i = 0; i < runs; i++)); do
  time_ms mkvextract "$file" chapters "$work/mkvextract.xml" >>"$work/mkvextract.ms"
  time_ms "$tool" "$file" "$work/quillon.xml" >>"$work/quillon.ms"
done
[ "$(grep -c '<ChapterAtom>' "$work/quillon.xml")" -eq 10000 ] || { echo "Quillon wrote no 10,000 chapters" >&2; exit 1; }

extract=$(median <"$work/mkvextract.ms")
quillon=$(median <"$work/quillon.ms")
echo "file: $file ($(stat -c %s "$file") bytes, chapters at byte $chapters_at, first cluster at $cluster_at)"
echo "mkvextract FILE chapters OUT: median ${extract} ms over $runs runs"
echo "quillon_chapters_to_xml FILE OUT: median ${quillon} ms over $runs runs"
awk -v q="$quillon" -v m="$extract" 'BEGIN {printf "ratio Quillon / mkvextract: %.2f\n", q / m}'
