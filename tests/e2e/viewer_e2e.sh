#!/usr/bin/env bash
# End-to-end test of the real viewer in a real X server: starts Xvfb at 1920x1080, starts the
# program, looks at screenshots as a person would, clicks, and ends it with a key. Then checks
# that without a display it says so in one line and exits with 1, and answers --version and --help.
#
# Usage: viewer_e2e.sh <path to worms-viewer>
set -euo pipefail

viewer=${1:?usage: viewer_e2e.sh <path to worms-viewer>}
# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"
app_out="$work/viewer.out"

# The colour of one pixel of the screen as RRGGBB.
pixel() {
    import -display "$DISPLAY" -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- | awk 'NR == 2 { print substr($3, 2, 6) }'
}

# Waits up to $3 seconds for pixel ($1, $2) to become the colour $4.
wait_for_pixel() {
    local deadline=$((SECONDS + $3)) seen
    while :; do
        seen=$(pixel "$1" "$2")
        [ "$seen" = "$4" ] && return 0
        [ $SECONDS -ge $deadline ] && fail "pixel ($1, $2) is $seen, expected $4"
        sleep 0.1
    done
}

# How many pixels of the image $1 have the colour $2 (RRGGBB).
count_colour() {
    convert "$1" -depth 8 -format %c histogram:info:- | awk -v c="#$2" 'toupper($3) == c { n += $1 } END { print n + 0 }'
}

# --- Without a display: one line, exit code 1; --version and --help answer all the same.
expect_no_display_exit "$viewer"
expect_answers_without_display "$viewer"

# --- A real X server.
start_xvfb 1920x1080x24
unset WORMS_VIEWER_STATS

"$viewer" >"$app_out" 2>&1 &
app_pid=$!

window=$(find_window '^FormMain$')

# The window covers the whole screen (it is maximized without a border).
for _ in $(seq 100); do
    geometry=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
    [ "$geometry" = 1920x1080 ] && break
    sleep 0.1
done
[ "$geometry" = 1920x1080 ] || fail "the window is $geometry, expected 1920x1080"

gray=808080 black=000000 silver=C0C0C0 yellow=FFFF00 lime=00FF00
# The border: 4 pixels wide, starting one pixel in from the window's top-left corner.
border_points=("2 2" "960 2" "1917 2" "2 540" "1917 540" "2 1077" "960 1077" "1917 1077")
wait_for_pixel 2 2 10 "$gray"

import -window root "$work/first.png"
sleep 0.5
import -window root "$work/second.png"
# VIEWER_E2E_SHOT=<file> keeps the first screenshot for a look.
[ -n "${VIEWER_E2E_SHOT:-}" ] && cp "$work/first.png" "$VIEWER_E2E_SHOT"

for point in "${border_points[@]}"; do
    seen=$(convert "$work/first.png" -crop "1x1+${point% *}+${point#* }" +repage -depth 8 txt:- | awk 'NR == 2 { print substr($3, 2, 6) }')
    [ "$seen" = "$gray" ] || fail "border pixel ($point) is $seen, expected $gray"
done
field_black=$(count_colour "$work/first.png" "$black")
field_silver=$(count_colour "$work/first.png" "$silver")
[ "$field_black" -gt $((1920 * 1080 / 2)) ] || fail "only $field_black black pixels: the field is not black"
[ "$field_silver" -gt 1000 ] || fail "only $field_silver silver pixels: no worm is drawn"
changed=$(compare -metric AE "$work/first.png" "$work/second.png" null: 2>&1 || true)
[ "${changed%% *}" -gt 0 ] 2>/dev/null || fail "the worm did not move between two screenshots ($changed pixels differ)"

# A left click marks the worm audible (yellow border), a right click frozen as well (lime).
xdotool mousemove --sync 960 540 click 1
wait_for_pixel 2 2 5 "$yellow"
wait_for_pixel 1917 1077 1 "$yellow"
xdotool click 3
wait_for_pixel 2 2 5 "$lime"
wait_for_pixel 1917 1077 1 "$lime"

# Any key ends the program within 2 seconds with exit code 0.
xdotool key a
expect_exit_of "$app_pid" 2 "a key"
app_pid=""
echo "viewer end-to-end: window 1920x1080, $field_black black and $field_silver silver pixels, ${changed%% *} changed; marks and key as expected"
