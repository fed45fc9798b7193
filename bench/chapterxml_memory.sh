#!/usr/bin/env bash
# The peak memory of reading chapter XML files of 1,000, 10,000 and 100,000 chapters into a
# chapter set, each read in a process of its own (quillon_chapter_xml_peak), against the file's
# size.
#
#   bench/chapterxml_memory.sh [BUILD_FOLDER]
set -euo pipefail
QUILLON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build=${1:-$QUILLON_ROOT/build-release}
tool="$build/bench/quillon_chapter_xml_peak"
[ -x "$tool" ] || { echo "build $build first (quillon_chapter_xml_peak)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for chapters in 1000 10000 100000; do
  "$tool" make "$chapters" "$work/chapters$chapters.xml"
  "$tool" read "$work/chapters$chapters.xml"
done
