#!/usr/bin/env bash
# The user's save into a Matroska file beside mkvpropedit alone on the same XML: 10,000 chapters
# (10 editions of 1,000) in a file of 100 MB of frames, with attachments of 0 and 200 MB (both
# made by mkvmerge, which puts the attachments and chapters before the clusters).
#
#   save    `quillon FILE` (a fresh program with a fresh home) opens the file; once its window
#           answers, it gets the keyboard and Ctrl+S, and the figure is the time from that key to
#           the window's answer to a drag that begins once the save has ended: mkvpropedit has
#           closed the file and Quillon's kept copy of what the file held is gone again. Timed
#           by bench/tools/StartupTimer.cpp from inside one X connection on an Xvfb display of
#           its own.
#   anchor  `mkvpropedit FILE --chapters XML` as a whole process, with the XML the program hands
#           it (the lean form of the same chapters).
#
# Each run works on a fresh copy of the file, written to the disk first (the copying is not
# timed); the save and the anchor alternate in every round, so that both see the same machine
# load. Both mkvpropedits run on the same processor, a different one in each round, through the
# same small launcher that pins them and execs: the processors of a virtual machine may run at
# different speeds, and which one mkvpropedit lands on would otherwise decide the round. The
# program itself runs on that processor and the next ones, QUILLON_BENCH_CORES in all (default
# 4; 1 puts every thread of the program on mkvpropedit's processor), among the processors the
# script is given (all, or those of `taskset -c LIST`). Every result is checked:
# the file must hold the same chapters after each save (read back by the program's reader and
# written as XML). Each figure is printed with the machine's load (the one-minute load average
# of /proc/loadavg, median over its rounds). The goal: the save at most 1.05 times mkvpropedit
# alone, whatever the attachments. Where the processor's speed changes from run to run (a
# virtual machine's often does: mkvpropedit alone then takes one of two times), the fastest of
# each side compares runs at the same speed.
#
#   bench/save_matroska.sh [BUILD_FOLDER] [RUNS]
#
# BUILD_FOLDER defaults to build-release (cmake -DCMAKE_BUILD_TYPE=Release).
set -euo pipefail
QUILLON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$QUILLON_ROOT/scripts/common.sh"
quillon_install_missing "${QUILLON_DISPLAY_PACKAGES[@]}" "${QUILLON_BENCH_PACKAGES[@]}"

build=${1:-$QUILLON_ROOT/build-release}
runs=${2:-9}
quillon="$build/quillon"
tool="$build/bench/quillon_first_read"
to_xml="$build/bench/quillon_chapters_to_xml"
for program in "$quillon" "$tool" "$to_xml"; do
  [ -x "$program" ] || { echo "build $build first ($(basename "$program") is missing)" >&2; exit 1; }
done

source "$QUILLON_ROOT/bench/support/WindowBench.sh"

source_mkv=$("$tool" make-matroska chapters 10000)
head -c $((200 << 20)) /dev/urandom >"$work/attachment.bin"
mkvmerge -q -o "$work/attachments0.mkv" "$source_mkv"
mkvmerge -q -o "$work/attachments200.mkv" --attach-file "$work/attachment.bin" "$source_mkv"
rm "$work/attachment.bin"
"$to_xml" --lean "$work/attachments0.mkv" "$work/lean.xml"
"$to_xml" "$work/attachments0.mkv" "$work/chapters.xml"

load() { cut -d' ' -f1 /proc/loadavg; }
ms_between() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }'; }
# The copy must hold the chapters of the file after a save.
check() {
  "$to_xml" "$1" "$work/back.xml"
  cmp -s "$work/back.xml" "$work/chapters.xml" || { echo "$2: the file did not get the same chapters" >&2; return 1; }
}

# mkvpropedit, pinned to the round's processor, for both sides.
mkdir "$work/pinned"
printf '#!/bin/sh\nexec taskset -c "$QUILLON_BENCH_CPU" %q "$@"\n' "$(command -v mkvpropedit)" >"$work/pinned/mkvpropedit"
chmod +x "$work/pinned/mkvpropedit"
export PATH="$work/pinned:$PATH"
cores=${QUILLON_BENCH_CORES:-4}

copy="$work/copy.mkv"
# The copy is on the disk before either run begins, so that neither pays for its writeback.
fresh_copy() {
  cp "$1" "$copy"
  sync "$copy"
}
# Milliseconds from Ctrl+S in the window to its answer after the save.
save_ms() {
  local home figures
  fresh_copy "$1"
  home=$(mktemp -d "$work/home.XXXXXX")
  mkdir "$home/Recovery"
  figures=$(HOME="$home" XDG_CONFIG_HOME="$home/.config" QUILLON_HOME="$home" \
    "$timer" --save "$copy" "$home/Recovery/copy.mkv" "Quillon (" taskset -c "$program_cpus" "$quillon" "$copy" \
    2>"$work/run.log") ||
    { echo "no save in the window" >&2; cat "$work/run.log" >&2; return 1; }
  rm -rf "$home"
  check "$copy" "the save in the window"
  echo "${figures##* }"
}
# Milliseconds of mkvpropedit alone with the same XML.
propedit_ms() {
  fresh_copy "$1"
  local start=$EPOCHREALTIME
  mkvpropedit -q "$copy" --chapters "$work/lean.xml" >/dev/null
  local end=$EPOCHREALTIME
  check "$copy" "mkvpropedit"
  ms_between "$start" "$end"
}

declare -A saves anchors ratios loads
source "$QUILLON_ROOT/bench/support/Processors.sh"
count=${#processors[@]}
for round in $(seq "$runs"); do
  first=$(((round - 1) % count))
  export QUILLON_BENCH_CPU=${processors[$first]}
  program_cpus=$QUILLON_BENCH_CPU
  for ((more = 1; more < cores && more < count; more++)); do program_cpus+=",${processors[$(((first + more) % count))]}"; done
  for size in 0 200; do
    file="$work/attachments$size.mkv"
    loads[$size]+="$(load) "
    if [ $((round % 2)) -eq 1 ]; then
      s=$(save_ms "$file")
      a=$(propedit_ms "$file")
    else
      a=$(propedit_ms "$file")
      s=$(save_ms "$file")
    fi
    saves[$size]+="$s " anchors[$size]+="$a "
    ratios[$size]+="$(awk -v s="$s" -v a="$a" 'BEGIN { printf "%.3f", s / a }') "
  done
done

median_of() { tr ' ' '\n' <<<"$1" | grep -v '^$' | median; }
fastest_of() { tr ' ' '\n' <<<"$1" | grep -v '^$' | sort -n | head -1; }
for size in 0 200; do
  sm=$(median_of "${saves[$size]}")
  am=$(median_of "${anchors[$size]}")
  rmed=$(median_of "${ratios[$size]}")
  lm=$(median_of "${loads[$size]}")
  sf=$(fastest_of "${saves[$size]}")
  af=$(fastest_of "${anchors[$size]}")
  mb=$(awk -v b="$(stat -c %s "$work/attachments$size.mkv")" 'BEGIN { printf "%.0f", b / 1048576 }')
  echo "== 10,000 chapters, $size MB of attachments ($mb MB file, $(stat -c %s "$work/lean.xml") bytes of XML)"
  echo "  save in the window (Ctrl+S to the answer after it): ${saves[$size]}ms (median $sm; load $lm)"
  echo "  mkvpropedit alone, same XML:                        ${anchors[$size]}ms (median $am; load $lm)"
  awk -v s="$sm" -v a="$am" -v r="$rmed" -v sf="$sf" -v af="$af" \
    'BEGIN { printf "  save / mkvpropedit: %.2f of the medians, %.2f the median of the rounds, %.3f of the fastest (goal: at most 1.05)\n", s / a, r, sf / af }'
done
