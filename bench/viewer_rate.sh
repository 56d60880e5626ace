#!/usr/bin/env bash
# The real viewer's speed in Xvfb at 1920x1080: ticks handled and frames painted per second
# (WORMS_VIEWER_STATS=1), peak memory (VmHWM), and the processor time that the viewer and the
# X server each spend per frame (less sensitive than the rates to other work on the machine),
# each the median of RUNS runs of SECONDS seconds; beside it the ceiling, the rate of a bare
# 1 ms Qt timer, and the load average the runs saw.
#
# Usage: viewer_rate.sh <worms-viewer> <viewer_timer_ceiling> [SECONDS=5] [RUNS=3]
set -euo pipefail

viewer=${1:?usage: viewer_rate.sh <worms-viewer> <viewer_timer_ceiling> [seconds] [runs]}
ceiling=${2:?usage: viewer_rate.sh <worms-viewer> <viewer_timer_ceiling> [seconds] [runs]}
seconds=${3:-5}
runs=${4:-3}
work=$(mktemp -d)
xvfb_pid=""
viewer_pid=""
cleanup() {
    [ -n "$viewer_pid" ] && kill "$viewer_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Processor time (user and system) of a process so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
clock_ticks=$(getconf CLK_TCK)

for run in $(seq "$runs"); do
    WORMS_VIEWER_STATS=1 "$viewer" 2>"$work/stats$run" &
    viewer_pid=$!
    timeout 20 xdotool search --sync --onlyvisible --name '^FormMain$' >/dev/null
    viewer_before=$(cpu_ticks "$viewer_pid")
    xvfb_before=$(cpu_ticks "$xvfb_pid")
    sleep "$seconds"
    viewer_spent=$(($(cpu_ticks "$viewer_pid") - viewer_before))
    xvfb_spent=$(($(cpu_ticks "$xvfb_pid") - xvfb_before))
    awk '/VmHWM/ { print $2 }' "/proc/$viewer_pid/status" >>"$work/hwm"
    cut -d' ' -f1 /proc/loadavg >>"$work/load"
    xdotool key a
    wait "$viewer_pid"
    viewer_pid=""
    awk '/^ticks/ { print $8 }' "$work/stats$run" >>"$work/ticks"
    awk '/^ticks/ { print $10 }' "$work/stats$run" >>"$work/frames"
    # The frames of the measured seconds, from the rate over the whole run.
    frames=$(awk -v s="$seconds" '/^ticks/ { print $10 * s }' "$work/stats$run")
    awk -v t="$viewer_spent" -v f="$frames" -v c="$clock_ticks" 'BEGIN { printf "%.0f\n", t / c / f * 1e6 }' >>"$work/viewer_cpu"
    awk -v t="$xvfb_spent" -v f="$frames" -v c="$clock_ticks" 'BEGIN { printf "%.0f\n", t / c / f * 1e6 }' >>"$work/xvfb_cpu"
    "$ceiling" "$seconds" | awk '{ print $2 }' >>"$work/ceiling"
done

echo "viewer at 1920x1080, median of $runs runs of ${seconds} s:"
echo "  ticks/s   $(median <"$work/ticks")"
echo "  frames/s  $(median <"$work/frames")"
echo "  peak memory (VmHWM) $(median <"$work/hwm") KiB"
echo "  processor time per frame: viewer $(median <"$work/viewer_cpu") us, X server $(median <"$work/xvfb_cpu") us"
echo "  bare 1 ms Qt timer: $(median <"$work/ceiling") ticks/s"
echo "  load average during the runs: $(median <"$work/load")"
