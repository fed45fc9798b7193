#!/usr/bin/env bash
# Large chapter files opened in the window as a user meets it: every open is the first one of a
# freshly started program, timed from the user's command to the Matroska editor's tree shown and
# the window answering input, by bench/tools/StartupTimer.cpp from inside one X connection on an
# Xvfb display of its own:
#
#   drop          the file dropped on the started window once it has painted itself (after its
#                 answer to a second drag: its first answer comes before its first paint): from
#                 the drop to the window's answer to the next drag, which it gives once the file
#                 is open and the tree painted (the open dialog hands its files to the same
#                 loader);
#   command line  `quillon FILE` to its window answering a second drag (begun once the first is
#                 answered, by which time the files queued at the start are open), less the same
#                 for `quillon` alone.
#   drop, tags off  for Matroska files in the chapter editor, the drop with "load tags too" off,
#                 beside the drop with it on (the default): what handing the file's tags to the
#                 tags editor adds to the open.
#
# Beside the time on the clock, the processor time of the drop's work on the window thread against
# pugixml's, which a busy machine disturbs less. The peak resident memory of the program that
# opened the file by a drop (its whole run) is printed beside that of the program started alone, with the machine's load before and after each
# file's rounds. Each open is checked: the program, ended with SIGTERM as at log-out, must have put the file at
# the top of its recent files, which only a whole read does. The anchor, from the same rounds:
# pugixml alone reading, parsing and walking the same chapter XML (for a Matroska file, the XML
# mkvextract writes of it) in a fresh process (bench/tools/FirstRead.cpp), and for Matroska files
# `mkvextract FILE chapters` as a whole process. Beside them the warm figures: the same opens
# repeated in one process (bench_open_chapterxml, bench_open_matroska).
#
# Files: chapter XML of 1,000, 10,000 and 100,000 chapters; Matroska files of as many chapters
# behind 100 MB of clusters (made once in /tmp/quillon-bench-open-window).
#
#   bench/open_window.sh [BUILD_FOLDER] [RUNS]
#
# BUILD_FOLDER defaults to build-release (cmake -DCMAKE_BUILD_TYPE=Release).
set -euo pipefail
QUILLON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$QUILLON_ROOT/scripts/common.sh"
quillon_install_missing "${QUILLON_DISPLAY_PACKAGES[@]}" "${QUILLON_BENCH_PACKAGES[@]}"

build=${1:-$QUILLON_ROOT/build-release}
runs=${2:-7}
quillon="$build/quillon"
tool="$build/bench/quillon_first_read"
for program in "$quillon" "$tool" "$build/bench/bench_open_chapterxml" "$build/bench/bench_open_matroska"; do
  [ -x "$program" ] || { echo "build $build first ($(basename "$program") is missing)" >&2; exit 1; }
done

source "$QUILLON_ROOT/bench/support/WindowBench.sh"

# The figures the timer prints for one start of quillon with a fresh home (holding $home_ini as
# its settings file when that is set); nothing when the file given first (unless empty) was not
# read whole.
home_ini=""
quillon_run() {
  local checked=$1
  shift
  local home figures
  home=$(mktemp -d "$work/home.XXXXXX")
  [ -n "$home_ini" ] && printf '%s' "$home_ini" >"$home/Quillon.ini"
  figures=$(HOME="$home" XDG_CONFIG_HOME="$home/.config" QUILLON_HOME="$home" "$timer" "$@" 2>"$work/run.log") ||
    { echo "no answering window: $*" >&2; cat "$work/run.log" >&2; return 1; }
  if [ -n "$checked" ] && ! tr -d '\r' <"$home/Quillon.ini" | grep -qxF "file0=$checked"; then
    echo "$checked was not opened, so the figures are not taken: $*" >&2
    return 1
  fi
  rm -rf "$home"
  echo "$figures"
}

# Milliseconds of one run of a command as a whole process.
process_ms() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; return 1; }
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }'
}

# The warm figures: medians of repeated opens in one process.
warm_csv() {
  QT_QPA_PLATFORM=offscreen "$1" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null
}
warm_of() { awk -F, -v name="\"$2_median\"" '$1 == name { printf "%.1f\n", $3 }' <<<"$1"; }
echo "measuring the warm opens (repeated in one process) ..."
xml_warm=$(warm_csv "$build/bench/bench_open_chapterxml")
mkv_warm=$(warm_csv "$build/bench/bench_open_matroska")
tags_warm=$(warm_csv "$build/bench/bench_open_tags")

# measure LABEL FILE COUNT ANCHOR_KIND ANCHOR_XML WARM EXTRACT [EDITOR_ARGUMENTS...]: RUNS rounds,
# each with a drop, a command-line start, a start alone and the anchors, in turn. EXTRACT names
# what mkvextract extracts of a Matroska file (chapters or tags), or is empty; the editor
# arguments (-l qnMTTags) start the program in another editor than the Matroska one.
measure() {
  local label=$1 file=$2 count=$3 anchor_kind=$4 anchor_xml=$5 warm=$6 extract=$7
  shift 7
  local load_before
  load_before=$(load_now)
  local drops=() drop_cpus=() commands=() alone=() floors=() floor_cpus=() extracts=() untagged=() peaks=()
  local alone_peaks=() m a d p c
  for _ in $(seq "$runs"); do
    read -r m a d p c < <(quillon_run "$file" --drop "$file" "Quillon (" "$quillon" "$@") &&
      drops+=("$d") peaks+=("$p") drop_cpus+=("$c")
    # A Matroska file in the chapter editor with "load tags too" off: what the open costs
    # without handing the file's tags to the tags editor.
    if [ "$extract" = chapters ]; then
      home_ini=$'[ChapEdit_Matroska]\r\nLoadTagsToo=0\r\n'
      read -r m a d p < <(quillon_run "$file" --drop "$file" "Quillon (" "$quillon" "$@") && untagged+=("$d")
      home_ini=""
    fi
    read -r m a d p < <(quillon_run "$file" --again "Quillon (" "$quillon" "$@" "$file") && commands+=("$d")
    read -r m a d p < <(quillon_run "" --again "Quillon (" "$quillon" "$@") && alone+=("$d") alone_peaks+=("$p")
    read -r d _ _ _ _ c < <("$tool" "$anchor_kind" "$anchor_xml" "$count" 0) && floors+=("$d") floor_cpus+=("$c")
    [ -n "$extract" ] && extracts+=("$(process_ms mkvextract "$file" "$extract" "$work/extracted.xml")")
  done
  local dm cm am fm mb pm apm dc fc
  dm=$(printf '%s\n' "${drops[@]}" | median)
  pm=$(printf '%s\n' "${peaks[@]}" | median)
  dc=$(printf '%s\n' "${drop_cpus[@]}" | median)
  fc=$(printf '%s\n' "${floor_cpus[@]}" | median)
  apm=$(printf '%s\n' "${alone_peaks[@]}" | median)
  cm=$(printf '%s\n' "${commands[@]}" | median)
  am=$(printf '%s\n' "${alone[@]}" | median)
  fm=$(printf '%s\n' "${floors[@]}" | median)
  mb=$(awk -v b="$(stat -c %s "$anchor_xml")" 'BEGIN { printf "%.2f", b / 1048576 }')
  echo "== $label ($mb MB of XML; load $load_before before, $(load_now) after)"
  echo "  drop to the tree shown and answering:  ${drops[*]} ms (median $dm)"
  echo "  quillon FILE to an answering window:   ${commands[*]} ms (median $cm; alone $am)"
  echo "  pugixml first read+parse+walk:         ${floors[*]} ms (median $fm)"
  awk -v d="$dm" -v c="$cm" -v a="$am" -v f="$fm" -v w="$warm" -v mb="$mb" 'BEGIN {
    printf "  first open / pugixml: drop %.2f, command line %.2f (%.0f ms beyond start-up); %.1f ms per MB dropped; warm open %.1f ms\n", d / f, (c - a) / f, c - a, d / mb, w }'
  awk -v d="$dc" -v f="$fc" -v mb="$mb" 'BEGIN {
    printf "  on the processor: the window thread in the drop %.1f ms, pugixml %.1f ms: ratio %.2f; %.1f ms per MB dropped\n", d, f, d / f, d / mb }'
  awk -v p="$pm" -v a="$apm" -v mb="$mb" 'BEGIN {
    printf "  peak memory of the program with the file dropped: median %.1f MB (%.1f MB beyond the started program alone: %.1f x the XML)\n", p, p - a, (p - a) / mb }'
  if [ ${#untagged[@]} -gt 0 ]; then
    local um
    um=$(printf '%s\n' "${untagged[@]}" | median)
    echo "  drop with \"load tags too\" off:        ${untagged[*]} ms (median $um)"
    awk -v d="$dm" -v u="$um" 'BEGIN { printf "  handing the tags over costs the drop %.1f ms (%.1f%%)\n", d - u, 100 * (d - u) / d }'
  fi
  if [ -n "$extract" ]; then
    local xm
    xm=$(printf '%s\n' "${extracts[@]}" | median)
    awk -v d="$dm" -v x="$xm" -v e="$extract" \
      'BEGIN { printf "  mkvextract FILE %s: median %.1f ms; drop / mkvextract %.2f\n", e, x, d / x }'
  fi
}

for chapters in 1000 10000 100000; do
  xml="$work/chapters$chapters.xml"
  "$tool" make-chapters "$chapters" "$xml"
  measure "chapter XML, $chapters chapters" "$xml" "$chapters" pugixml-chapters "$xml" \
    "$(warm_of "$xml_warm" "BM_OpenChapterXmlInWindow/$chapters")" ""
done
for chapters in 1000 10000 100000; do
  mkv=$("$tool" make-matroska chapters "$chapters")
  mkvextract "$mkv" chapters "$work/extracted$chapters.xml" >/dev/null
  measure "Matroska file, $chapters chapters" "$mkv" "$chapters" pugixml-chapters "$work/extracted$chapters.xml" \
    "$(warm_of "$mkv_warm" "BM_OpenFromCommandLine/$chapters")" chapters
done
tags=5000
xml="$work/tags$tags.xml"
"$tool" make-tags "$tags" "$xml"
measure "tags XML, $tags Tags, in the tags editor" "$xml" "$tags" pugixml-tags "$xml" \
  "$(warm_of "$tags_warm" BM_OpenTagsXmlInWindow)" "" -l qnMTTags
mkv=$("$tool" make-matroska tags "$tags")
mkvextract "$mkv" tags "$work/extracted-tags.xml" >/dev/null
measure "Matroska file, $tags Tags, in the tags editor" "$mkv" "$tags" pugixml-tags \
  "$work/extracted-tags.xml" "$(warm_of "$tags_warm" BM_OpenTagsMatroskaInWindow)" tags -l qnMTTags
