#!/usr/bin/env bash
# The real viewer's speed in Xvfb at 1920x1080, side by side with the viewer waking and painting
# for every tick (WORMS_VIEWER_EVERY_TICK=1, as it was before it kept to the display's pace):
# ticks handled and frames painted per second (WORMS_VIEWER_STATS=1), the processor time that
# the viewer and the X server each spend per second (percent of one core), and peak memory
# (VmHWM); beside them the rate of a bare 1 ms Qt timer and the load average the runs saw.
# Each figure is the median of RUNS runs of SECONDS seconds; the two viewers take turns within
# each run, so that both see the same load.
#
# Usage: viewer_rate.sh <worms-viewer> <viewer_timer_ceiling> [SECONDS=5] [RUNS=3]
set -euo pipefail

usage="usage: viewer_rate.sh <worms-viewer> <viewer_timer_ceiling> [seconds] [runs]"
viewer=${1:?$usage}
ceiling=${2:?$usage}
seconds=${3:-5}
runs=${4:-3}
# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/../tests/e2e/e2e_common.sh"
# Each run's output is its own file; a failure says which run failed and shows what it printed.
fail() {
    echo "viewer_rate: $*" >&2
    exit 1
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

start_xvfb 1920x1080x24

# Processor time (user and system) of a process so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
clock_ticks=$(getconf CLK_TCK)

# measure <name> [VAR=value...]: one run of the viewer with the given environment; appends
# its figures to $work/<name>.<figure>.
measure() {
    local name=$1 viewer_before xvfb_before viewer_spent xvfb_spent
    shift
    env WORMS_VIEWER_STATS=1 "$@" "$viewer" 2>"$work/$name.out" &
    app_pid=$!
    find_window '^FormMain$' "starting the $name viewer" >/dev/null
    viewer_before=$(cpu_ticks "$app_pid")
    xvfb_before=$(cpu_ticks "$xvfb_pid")
    sleep "$seconds"
    viewer_spent=$(($(cpu_ticks "$app_pid") - viewer_before))
    xvfb_spent=$(($(cpu_ticks "$xvfb_pid") - xvfb_before))
    awk '/VmHWM/ { printf "%.1f\n", $2 / 1024 }' "/proc/$app_pid/status" >>"$work/$name.memory"
    cut -d' ' -f1 /proc/loadavg >>"$work/load"
    xdotool key a
    wait "$app_pid" || fail "$name: the viewer failed: $(cat "$work/$name.out")"
    app_pid=""
    grep -q '^ticks' "$work/$name.out" || fail "$name: the viewer printed no figures: $(cat "$work/$name.out")"
    awk '/^ticks/ { print $8 }' "$work/$name.out" >>"$work/$name.ticks"
    awk '/^ticks/ { print $10 }' "$work/$name.out" >>"$work/$name.frames"
    awk -v t="$viewer_spent" -v c="$clock_ticks" -v s="$seconds" 'BEGIN { printf "%.1f\n", t / c / s * 100 }' >>"$work/$name.viewer_cpu"
    awk -v t="$xvfb_spent" -v c="$clock_ticks" -v s="$seconds" 'BEGIN { printf "%.1f\n", t / c / s * 100 }' >>"$work/$name.xvfb_cpu"
    awk -v v="$viewer_spent" -v x="$xvfb_spent" -v c="$clock_ticks" -v s="$seconds" 'BEGIN { printf "%.1f\n", (v + x) / c / s * 100 }' >>"$work/$name.both_cpu"
}

for _ in $(seq "$runs"); do
    measure paced
    measure every_tick WORMS_VIEWER_EVERY_TICK=1
    "$ceiling" "$seconds" | awk '{ print $2 }' >>"$work/ceiling"
done

row() { printf '  %-34s %12s %12s\n' "$1" "$(median <"$work/paced.$2")" "$(median <"$work/every_tick.$2")"; }
echo "viewer at 1920x1080, median of $runs runs of ${seconds} s:"
printf '  %-34s %12s %12s\n' "" "paced" "every tick"
row "ticks/s" ticks
row "frames/s" frames
row "processor, viewer (% of a core)" viewer_cpu
row "processor, X server (% of a core)" xvfb_cpu
row "processor, together (% of a core)" both_cpu
row "peak memory (MiB)" memory
echo "  bare 1 ms Qt timer: $(median <"$work/ceiling") ticks/s"
echo "  load average (1 min) during the runs: median $(median <"$work/load"), $(sort -n "$work/load" | head -n1) to $(sort -n "$work/load" | tail -n1)"
