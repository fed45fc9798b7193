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
# the two programs alternate, so that both see the same machine load, which is printed before and
# after. When either program ran into a timeout of its own in any run (the timer tells: its
# window thread slept while its answer was awaited), the figures are printed but no ratio.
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

# "MAP_MS ANSWER_MS PEAK_MB" of one start with a fresh home, followed by "timeout" when the program ran
# into a timeout of its own (its figures then time that, not the program).
measure() {
  local home figures status=0
  home=$(mktemp -d "$work/home.XXXXXX")
  figures=$(HOME="$home" XDG_CONFIG_HOME="$home/.config" QUILLON_HOME="$home" "$timer" "$@" 2>"$work/run.log") ||
    status=$?
  case $status in
    0) echo "$figures" ;;
    3) echo "$figures timeout" ;;
    *) echo "no answering window for $2" >&2; cat "$work/run.log" >&2; return 1 ;;
  esac
}

q_map=() q_answer=() g_map=() g_answer=() q_timeouts=0 g_timeouts=0
echo "load before: $(load_now)"
for _ in $(seq "$runs"); do
  read -r m a _ t < <(measure "Quillon (" env ASAN_OPTIONS=detect_leaks=0 "$quillon")
  q_map+=("$m") q_answer+=("$a")
  [ -n "$t" ] && q_timeouts=$((q_timeouts + 1))
  read -r m a _ t < <(measure "MKVToolNix GUI" mkvtoolnix-gui)
  g_map+=("$m") g_answer+=("$a")
  [ -n "$t" ] && g_timeouts=$((g_timeouts + 1))
done
echo "load after:  $(load_now)"
qm=$(printf '%s\n' "${q_map[@]}" | median)
qa=$(printf '%s\n' "${q_answer[@]}" | median)
gm=$(printf '%s\n' "${g_map[@]}" | median)
ga=$(printf '%s\n' "${g_answer[@]}" | median)
echo "quillon        shown:    ${q_map[*]} ms (median $qm ms)  [$quillon]"
echo "quillon        answers:  ${q_answer[*]} ms (median $qa ms)"
echo "mkvtoolnix-gui shown:    ${g_map[*]} ms (median $gm ms)"
echo "mkvtoolnix-gui answers:  ${g_answer[*]} ms (median $ga ms)"
if [ "$q_timeouts" -gt 0 ] || [ "$g_timeouts" -gt 0 ]; then
  # A run that waited for a timeout times the timeout: a ratio of it would mean nothing.
  echo "no ratio: quillon ran into a timeout in $q_timeouts and mkvtoolnix-gui in $g_timeouts of $runs runs"
  exit 1
fi
awk -v q="$qm" -v g="$gm" 'BEGIN { printf "ratio quillon/mkvtoolnix-gui, shown:   %.2f\n", q / g }'
awk -v q="$qa" -v g="$ga" 'BEGIN { printf "ratio quillon/mkvtoolnix-gui, answers: %.2f (goal: at most 0.50)\n", q / g }'
