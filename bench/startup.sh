#!/usr/bin/env bash
# Start-up cost of Quillon against mkvtoolnix-gui, both under one Xvfb display of their own and
# timed alike by bench/tools/StartupTimer.cpp from inside one X connection: the milliseconds to
# the MapNotify of the main window, and to the program's answer to a file drag over it (the
# window answers input). Prints the medians and the ratios Quillon / mkvtoolnix-gui; the goal
# is an answering window in at most half the time of mkvtoolnix-gui.
#
#   bench/startup.sh [QUILLON_BINARY] [RUNS]
#
# QUILLON_BINARY defaults to build-release/quillon, else build-test/quillon. Each program starts
# with a fresh, empty settings folder and is ended once its window has answered. The runs of
# the two programs alternate, so that both see the same machine load.
set -euo pipefail
QUILLON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$QUILLON_ROOT/scripts/common.sh"
quillon_install_missing "${QUILLON_DISPLAY_PACKAGES[@]}" "${QUILLON_BENCH_PACKAGES[@]}"

quillon=${1:-}
if [ -z "$quillon" ]; then
  for candidate in "$QUILLON_ROOT/build-release/quillon" "$QUILLON_ROOT/build-test/quillon"; do
    [ -x "$candidate" ] && { quillon=$candidate; break; }
  done
fi
[ -x "${quillon:-}" ] || { echo "no quillon binary (build first or pass its path)" >&2; exit 1; }
runs=${2:-9}

source "$QUILLON_ROOT/bench/support/WindowBench.sh"

# "MAP_MS ANSWER_MS" of one start with a fresh home.
measure() {
  local home
  home=$(mktemp -d "$work/home.XXXXXX")
  HOME="$home" XDG_CONFIG_HOME="$home/.config" QUILLON_HOME="$home" "$timer" "$@" 2>"$work/run.log" ||
    { echo "no answering window for $2" >&2; cat "$work/run.log" >&2; return 1; }
}

q_map=() q_answer=() g_map=() g_answer=()
for _ in $(seq "$runs"); do
  read -r m a < <(measure "Quillon (" env ASAN_OPTIONS=detect_leaks=0 "$quillon")
  q_map+=("$m") q_answer+=("$a")
  read -r m a < <(measure "MKVToolNix GUI" mkvtoolnix-gui)
  g_map+=("$m") g_answer+=("$a")
done
qm=$(printf '%s\n' "${q_map[@]}" | median)
qa=$(printf '%s\n' "${q_answer[@]}" | median)
gm=$(printf '%s\n' "${g_map[@]}" | median)
ga=$(printf '%s\n' "${g_answer[@]}" | median)
echo "quillon        shown:    ${q_map[*]} ms (median $qm ms)  [$quillon]"
echo "quillon        answers:  ${q_answer[*]} ms (median $qa ms)"
echo "mkvtoolnix-gui shown:    ${g_map[*]} ms (median $gm ms)"
echo "mkvtoolnix-gui answers:  ${g_answer[*]} ms (median $ga ms)"
awk -v q="$qm" -v g="$gm" 'BEGIN { printf "ratio quillon/mkvtoolnix-gui, shown:   %.2f\n", q / g }'
awk -v q="$qa" -v g="$ga" 'BEGIN { printf "ratio quillon/mkvtoolnix-gui, answers: %.2f (goal: at most 0.50)\n", q / g }'
