#!/usr/bin/env bash
# Saving 10,000 chapters (10 editions of 1,000) into a Matroska file behind 100 MB of clusters, as
# the chapter editor does it: the chapters written as the XML the program hands to mkvpropedit
# (the lean form, without the flags at their defaults), then `mkvpropedit FILE --chapters XML`;
# beside it the same with the full XML the program saves as a file, and with the XML mkvextract
# writes of the same chapters (the anchor). Each run works on a fresh copy of the file, the three
# alternating; the copying is not timed. Every result is checked: the file must hold the same
# chapters after each of the three saves (read back by the program's reader and written as XML).
#
#   bench/save_matroska.sh [BUILD_FOLDER] [RUNS]
#
# BUILD_FOLDER defaults to build-release (cmake -DCMAKE_BUILD_TYPE=Release).
set -euo pipefail
QUILLON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build=${1:-$QUILLON_ROOT/build-release}
runs=${2:-9}
tool="$build/bench/quillon_first_read"
to_xml="$build/bench/quillon_chapters_to_xml"
for program in "$tool" "$to_xml"; do
  [ -x "$program" ] || { echo "build $build first ($(basename "$program") is missing)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source_mkv=$("$tool" make-matroska chapters 10000)
mkvextract "$source_mkv" chapters "$work/mkvextract.xml" >/dev/null
"$to_xml" --lean "$source_mkv" "$work/lean.xml"
"$to_xml" "$source_mkv" "$work/full.xml"

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
# Milliseconds of saving XML into a fresh copy of the file; the chapters it then holds are checked
# against those of the file itself.
save_ms() {
  local xml=$1 copy="$work/copy.mkv"
  cp "$source_mkv" "$copy"
  local start=$EPOCHREALTIME
  mkvpropedit -q "$copy" --chapters "$xml" >/dev/null
  local end=$EPOCHREALTIME
  "$to_xml" "$copy" "$work/back.xml"
  cmp -s "$work/back.xml" "$work/full.xml" || { echo "$xml did not give the same chapters" >&2; return 1; }
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }'
}

lean=() full=() anchor=()
for _ in $(seq "$runs"); do
  lean+=("$(save_ms "$work/lean.xml")")
  full+=("$(save_ms "$work/full.xml")")
  anchor+=("$(save_ms "$work/mkvextract.xml")")
done
l=$(printf '%s\n' "${lean[@]}" | median)
f=$(printf '%s\n' "${full[@]}" | median)
a=$(printf '%s\n' "${anchor[@]}" | median)
size() { stat -c %s "$1"; }
echo "mkvpropedit with the lean XML ($(size "$work/lean.xml") bytes):       ${lean[*]} ms (median $l)"
echo "mkvpropedit with the full XML ($(size "$work/full.xml") bytes):       ${full[*]} ms (median $f)"
echo "mkvpropedit with mkvextract's XML ($(size "$work/mkvextract.xml") bytes): ${anchor[*]} ms (median $a)"
awk -v l="$l" -v f="$f" -v a="$a" 'BEGIN { printf "lean / full %.2f, lean / mkvextract XML %.2f\n", l / f, l / a }'
