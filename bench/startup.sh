#!/usr/bin/env bash
# Start-up cost: the time from starting the program to its main window being shown, under one
# Xvfb display, for Quillon and for mkvtoolnix-gui in the same run; prints the medians and the
# ratio Quillon / mkvtoolnix-gui (at most 1.0 is the goal).
#
#   bench/startup.sh [QUILLON_BINARY] [RUNS]
#
# QUILLON_BINARY defaults to build-release/quillon, else build-test/quillon. Each program starts
# with a fresh, empty settings folder and is ended once its window is shown.
set -euo pipefail
QUILLON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$QUILLON_ROOT/scripts/common.sh"
quillon_install_missing "${QUILLON_DISPLAY_PACKAGES[@]}" mkvtoolnix-gui

quillon=${1:-}
if [ -z "$quillon" ]; then
  for candidate in "$QUILLON_ROOT/build-release/quillon" "$QUILLON_ROOT/build-test/quillon"; do
    [ -x "$candidate" ] && { quillon=$candidate; break; }
  done
fi
[ -x "${quillon:-}" ] || { echo "no quillon binary (build first or pass its path)" >&2; exit 1; }
runs=${2:-5}

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: the first free number from 90 on.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.05; done

# Milliseconds from the start of the program to a shown top-level window whose title contains
# the pattern; the program is ended afterwards.
measure() {
  local pattern=$1
  shift
  local home="$work/home.$RANDOM"
  mkdir -p "$home"
  local start end pid
  start=$(date +%s%N)
  HOME="$home" XDG_CONFIG_HOME="$home/.config" QUILLON_HOME="$home" "$@" >"$work/run.log" 2>&1 &
  pid=$!
  end=""
  for _ in $(seq 6000); do
    if xwininfo -root -tree 2>/dev/null | grep -F "\"" | grep -qi -- "$pattern"; then
      end=$(date +%s%N)
      break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.005
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -n "$end" ] || { echo "no window for $1" >&2; cat "$work/run.log" >&2; return 1; }
  echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

quillon_times=()
gui_times=()
# Alternate the two programs so that both see the same machine load.
for _ in $(seq "$runs"); do
  quillon_times+=("$(measure "Quillon (" env ASAN_OPTIONS=detect_leaks=0 "$quillon")")
  gui_times+=("$(measure "MKVToolNix GUI" mkvtoolnix-gui)")
done
q=$(printf '%s\n' "${quillon_times[@]}" | median)
g=$(printf '%s\n' "${gui_times[@]}" | median)
echo "quillon:        ${quillon_times[*]} ms (median $q ms)  [$quillon]"
echo "mkvtoolnix-gui: ${gui_times[*]} ms (median $g ms)"
awk -v q="$q" -v g="$g" 'BEGIN { printf "ratio quillon/mkvtoolnix-gui: %.2f\n", q / g }'
