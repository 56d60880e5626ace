#!/usr/bin/env bash
# The search toward a target in the real breeding program in Xvfb: a stored gene is picked
# (Page Down), G breeds the grid toward it, Ctrl+Q closes the window; the session it keeps
# then holds the search as a second generation with every one of the 12 worms' genes kept.
# Then a worm drawn with the mouse (D, a stroke, D) is made the partner by a right click,
# another worm the parent by a left click, G searches toward the drawn figure and Ctrl+Z undoes
# it: the grid is back pixel for pixel and the kept session's current generation is the first.
#
# Usage: breeder_search_e2e.sh <path to worms-breeder>
set -euo pipefail

breeder=${1:?usage: breeder_search_e2e.sh <path to worms-breeder>}
# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"
app_out="$work/app.out"

start_xvfb 1600x1000x24
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" HOME="$work"

# One stored gene, a closed round walk: a figure the search reaches within moments.
genes="$work/genes.txt"
write_round_gene_file "$genes"

"$breeder" --fresh "$genes" >"$app_out" 2>&1 &
app_pid=$!
win=$(find_window '^genes\.txt - Breeder$')
xdotool windowfocus "$win" 2>/dev/null || true
sleep 0.5
xdotool key shift+Escape Next g
sleep 1
# The search is modal while it runs; Ctrl+Q reaches the window once it has ended.
for _ in $(seq 300); do
    kill -0 "$app_pid" 2>/dev/null || break
    xdotool key ctrl+q
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the program still runs after Ctrl+Q"
wait "$app_pid" || fail "the program ended with $?"
app_pid=""

session="$work/state/worms-breeder/session.json"
[ -f "$session" ] || fail "no session kept at $session"
# The generations' "kept" lists, one line each with its count of pairs.
kept=$(tr -d ' \n\r\t' <"$session" | grep -o '"kept":\[\(\[[0-9]*,[0-9]*\],\?\)*\]' |
    awk '{ print gsub(/\[[0-9]+,[0-9]+\]/, "") }')
[ "$(echo "$kept" | wc -l)" -eq 2 ] || fail "the session holds $(echo "$kept" | wc -l) generations, not 2: $kept"
[ "$(echo "$kept" | tail -n1)" -eq 12 ] || fail "the searched generation keeps $(echo "$kept" | tail -n1) genes, not 12"
echo "breeder: G searched toward the stored gene, kept as a second generation of 12 genes in the session"

# --- A drawn worm as the target, and the search undone.
gray=808080 yellow=FFFF00 blue=0000FF lime=00FF00
"$breeder" --fresh "$genes" >"$app_out" 2>&1 &
app_pid=$!
win=$(find_window '^genes\.txt - Breeder$' "the second start")
xdotool windowfocus "$win" 2>/dev/null || true
sleep 0.5
wx=$(xwininfo -id "$win" | awk '/Absolute upper-left X:/ { print $4 }')
wy=$(xwininfo -id "$win" | awk '/Absolute upper-left Y:/ { print $4 }')
wy=$((wy + $(menu_bar_height "$wx" "$wy" 2)))

# The side of the grid's square cells: the run of grey along worm 0's top border.
cell=$(import -window root -crop "600x1+$wx+$((wy + 4))" +repage -depth 8 txt:- |
    awk -v want="$gray" 'NR > 1 && !done { c = toupper(substr($3, 2, 6)); if (c == want) n++; else if (n > 0) done = 1 }
                         END { print n + 1 }')
[ "${cell:-0}" -ge 40 ] 2>/dev/null || fail "no worm cell found at the window's top-left corner ($cell)"
# The screen point of worm $1 of the 3 x 4 grid, plus ($2, $3) inside it.
worm_x() { echo $((wx + 2 + (cell + 2) * ($1 % 4) + $2)); }
worm_y() { echo $((wy + 2 + (cell + 2) * ($1 / 4) + $2)); }
pixel() { import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- | awk 'NR == 2 { print toupper(substr($3, 2, 6)) }'; }
wait_for_border() {
    local seen deadline=$((SECONDS + 5))
    while :; do
        seen=$(pixel "$(worm_x "$1" 2)" "$(worm_y "$1" $((cell / 2)))")
        [ "$seen" = "$2" ] && return 0
        [ $SECONDS -ge $deadline ] && fail "the border of worm $1 is $seen, expected $2 ($3)"
        sleep 0.1
    done
}
shoot_grid() { import -window root -crop "$((4 * (cell + 2) + 2))x$((3 * (cell + 2) + 2))+$wx+$wy" +repage "$1"; }
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# Waits up to 10 s for the grid to equal ($1 = same) or differ from ($1 = other) the shot $2.
wait_for_grid() {
    local deadline=$((SECONDS + 10)) pixels
    while :; do
        shoot_grid "$work/now.png"
        pixels=$(differing "$2" "$work/now.png")
        pixels=${pixels%% *}
        if [ "$1" = same ]; then [ "$pixels" = 0 ] && return 0; else [ "$pixels" != 0 ] && return 0; fi
        [ $SECONDS -ge $deadline ] && fail "the grid is not the $1 as before $3 ($pixels pixels differ)"
        sleep 0.1
    done
}

# D, a square stroke across worm 1 with the left button, D again: worm 1 is the drawn figure
# and the parent.
xdotool key d
sleep 0.3
q=$((cell / 4))
xdotool mousemove --sync "$(worm_x 1 $q)" "$(worm_y 1 $q)" mousedown 1
for corner in "$((3 * q)) $q" "$((3 * q)) $((3 * q))" "$q $((3 * q))" "$q $((q + 4))"; do
    read -r dx dy <<<"$corner"
    xdotool mousemove --sync "$(worm_x 1 "$dx")" "$(worm_y 1 "$dy")"
    sleep 0.05
done
xdotool mouseup 1
xdotool key d
wait_for_border 1 "$yellow" "after the stroke"
# A right click makes the drawn worm the partner too (both marks: lime), a left click worm 6
# the parent.
xdotool mousemove --sync "$(worm_x 1 $((2 * q)))" "$(worm_y 1 $((2 * q)))" click 3
wait_for_border 1 "$lime" "after the right click"
xdotool mousemove --sync "$(worm_x 6 $((2 * q)))" "$(worm_y 6 $((2 * q)))" click 1
wait_for_border 6 "$yellow" "after the left click"
wait_for_border 1 "$blue" "after the left click"
sleep 0.3
shoot_grid "$work/before-search.png"

xdotool key g
wait_for_grid other "$work/before-search.png" "after G"
# The search has ended once its progress window (titled like the program's dialogs) is gone;
# keys typed while it runs unshown wait for its end.
deadline=$((SECONDS + 30))
while xdotool search --onlyvisible --name '^Breeder$' >/dev/null 2>&1; do
    [ $SECONDS -ge $deadline ] && fail "the search toward the drawn worm did not end"
    sleep 0.1
done
xdotool key ctrl+z
wait_for_grid same "$work/before-search.png" "after Ctrl+Z"
xdotool key ctrl+q
expect_exit_of "$app_pid" 10 "Ctrl+Q after the undone search"
app_pid=""

[ -f "$session" ] || fail "no session kept at $session after the undone search"
flat=$(tr -d ' \n\r\t' <"$session")
current=$(echo "$flat" | grep -o '"lineage":{"current":-\?[0-9]*' | grep -o -- '-\?[0-9]*$')
generations=$(echo "$flat" | grep -o '"kept":' | wc -l)
[ "$generations" -eq 2 ] || fail "the session holds $generations generations after the undone search, not 2 (the start and the search, kept for redo)"
[ "$current" = 0 ] || fail "the session's current generation is $current after Ctrl+Z, not the first (0)"
echo "breeder: a drawn worm as partner, G searched toward it, Ctrl+Z brought the grid back and the first generation current"
