# What the window benchmarks share, sourced once scripts/common.sh is: a work folder ($work), an
# Xvfb display of their own ($DISPLAY, the first free number from 90 on) and the start-up timer
# built from bench/tools/StartupTimer.cpp ($timer); the display and the folder go when the
# script ends. Also median, of numbers one a line, and load_now, the machine's load averages.
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

timer="$work/startup_timer"
c++ -std=c++20 -O2 -o "$timer" "$QUILLON_ROOT/bench/tools/StartupTimer.cpp" -lxcb

display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.05; done

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
load_now() { cut -d' ' -f1-3 /proc/loadavg; }
