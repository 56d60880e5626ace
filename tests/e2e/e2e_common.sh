# shellcheck shell=bash
# Shared steps of the end-to-end scripts (and of bench/viewer_rate.sh), sourced by them.
#
# Sourcing makes the script's temporary folder, $work, and arranges that when the script exits
# the program under test (its pid in app_pid while it runs) and Xvfb (started by start_xvfb)
# end and the folder goes; a script with more to undo defines script_cleanup, which runs after
# the program has been told to end, before Xvfb ends. fail shows the program's output from the
# file app_out, which the script names.
work=$(mktemp -d)
app_pid=""
app_out=""
xvfb_pid=""

cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    if declare -F script_cleanup >/dev/null; then script_cleanup; fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -n "$app_out" ] && [ -f "$app_out" ] && sed 's/^/  program: /' "$app_out" >&2
    exit 1
}

# expect_exit_of <pid> <seconds> <after what>: waits up to <seconds> for process <pid> to end
# and checks that it ended with 0; <after what> names the step in the failure.
expect_exit_of() {
    local pid=$1 seconds=$2 code
    for _ in $(seq $((seconds * 10))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the program still runs $seconds s after $3"
    set +e
    wait "$pid"
    code=$?
    set -e
    [ $code -eq 0 ] || fail "the program ended with $code after $3"
}

# Runs "$@" without any display: it must print one line that mentions the display and exit 1.
expect_no_display_exit() {
    local code lines
    set +e
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" >"$work/out" 2>"$work/err"
    code=$?
    set -e
    [ $code -eq 1 ] || fail "without a display the exit code is $code, expected 1"
    lines=$(cat "$work/out" "$work/err" | wc -l)
    [ "$lines" -eq 1 ] || fail "without a display the program printed $lines lines: $(cat "$work/out" "$work/err")"
    grep -qi display "$work/err" || fail "the line does not mention the display: $(cat "$work/err")"
}

# Runs "$1" --version and "$1" --help without any display: each answers on stdout and exits
# with 0, the version as "<name> <major.minor.patch>" with <name> the program's file name, the
# help with its usage line first.
expect_answers_without_display() {
    local name version help
    name=$(basename "$1")
    version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" --version) || fail "--version failed"
    [[ "$version" =~ ^$name\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed: $version"
    help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" --help) || fail "--help failed"
    [[ "$help" == "usage: $name"* ]] || fail "--help printed: $help"
}

# Starts Xvfb with one screen of $1 (WIDTHxHEIGHTxDEPTH) on a free display (Xvfb picks the
# number and writes it to fd 3) and points this shell's X clients at it. -noreset: by default the
# server resets whenever its last client leaves (the program quitting between two steps) and
# refuses connections meanwhile, which failed a following xdotool now and then.
# Writes a gene file of one gene, "round", to $1: 36 steps turning evenly, a closed round walk.
write_round_gene_file() {
    {
        printf '1\r\nround = 36'
        for step in $(seq 0 35); do printf ', %d' $((step * 256 / 36)); done
        printf ';\r\n'
    } >"$1"
}

start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not report its display"
    export DISPLAY=":$(head -n1 "$work/display")"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# Prints the id of the first visible window whose name matches the pattern $1, waiting up to 20 s
# for it ($2, if given, says after what it was awaited). Polled rather than xdotool's --sync,
# which gives up at once when a connection is refused (as while a program starts).
find_window() {
    local deadline=$((SECONDS + 20)) found=""
    until [ -n "$found" ]; do
        [ $SECONDS -ge $deadline ] && fail "no window $1 appeared${2:+ after $2}"
        sleep 0.1
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) || true
    done
    echo "$found"
}

# Prints the height of the breeding program's menu bar in the window whose client area's top-left
# corner is at ($1, $2): the rows above the first one whose 100 pixels from $1 + 10 are mostly a
# worm's frame (grey #808080, or a mark's yellow, blue or lime), less $3, where that row lies in a window without a bar (the
# spacing above the grid). Waits up to 10 s for the grid to be painted.
menu_bar_height() {
    local deadline=$((SECONDS + 10)) row=""
    until [ -n "$row" ]; do
        [ $SECONDS -ge $deadline ] && fail "no grid of worms found under the window's menu bar"
        row=$(import -window root -crop "100x120+$(($1 + 10))+$2" +repage -depth 8 txt:- |
            awk 'NR > 1 { split($1, p, "[,:]"); if (toupper(substr($3, 2, 6)) ~ /^(808080|FFFF00|0000FF|00FF00)$/) n[p[2]]++ }
                 END { for (y = 0; y < 120; y++) if (n[y] >= 60) { print y; exit } }')
        [ -n "$row" ] || sleep 0.1
    done
    echo $((row - $3))
}
