#!/usr/bin/env bash
# Screenshot check of the breeding program on a high-density screen: starts it in Xvfb scaled
# 2x (QT_SCALE_FACTOR=2), captures the inside of the first worm of the grid and the picture of
# the stored gene in the list, and checks that both are drawn at the screen's device pixels and
# smooth: their lines show shades between ink and paper (antialiasing) around a core of full ink
# (a picture painted at 1x and scaled up smoothly has blurred lines without one), and the inked
# pixels do not come in 2 x 2 blocks of one colour (as they would if such a picture were scaled
# up pixel for pixel).
#
# Usage: breeder_hidpi_e2e.sh <path to worms-breeder> [<folder to keep the captures in>]
set -euo pipefail

breeder=${1:?usage: breeder_hidpi_e2e.sh <path to worms-breeder> [<folder to keep the captures in>]}
keep=${2:-}
# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"
app_out="$work/app.out"

start_xvfb 2560x1600x24
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" HOME="$work"

# One stored gene whose worm is a closed round walk: curves show antialiasing in any direction.
genes="$work/genes.txt"
write_round_gene_file "$genes"

QT_SCALE_FACTOR=2 "$breeder" --fresh "$genes" >"$app_out" 2>&1 &
app_pid=$!
win=$(find_window '^genes\.txt - Breeder$')
geometry() { xwininfo -id "$win" | awk -v key="$1" '$0 ~ key { print $NF }'; }
wx=$(geometry "Absolute upper-left X:")
wy=$(geometry "Absolute upper-left Y:")
# From here on wy is the top of what lies under the menu bar (2 pixels of the program above the grid).
wy=$((wy + $(menu_bar_height "$wx" "$wy" 4)))
width=$(geometry "Width:")

# The screen's pixels in the rectangle $1 (WxH+X+Y) as "x y grey" lines.
grey_pixels() {
    import -window root -crop "$1" +repage -colorspace gray -depth 8 txt:- |
        awk -F'[,: ()]+' 'NR > 1 { print $1, $2, $4 }'
}

# The first worm's frame: the run of its grey (#808080) border along a row 4 pixels of the
# program (8 of the screen) below the window's top. Polled: the grid paints once the window shows.
frame=""
for _ in $(seq 100); do
    frame=$(import -window root -crop "800x1+$wx+$((wy + 8))" +repage -depth 8 txt:- |
        awk 'NR > 1 && !done { split($1, p, ","); c = toupper(substr($3, 2, 6))
                               if (c == "808080") { if (n == 0) first = p[1]; n++ } else if (n > 0) done = 1 }
             END { if (n > 0) print first, n }')
    [ -n "$frame" ] && [ "${frame#* }" -ge 160 ] && break
    sleep 0.1
done
read -r frame_x frame_side <<<"$frame"
[ "${frame_side:-0}" -ge 160 ] || fail "no worm's frame found at the window's top-left corner ($frame)"

# The stored gene's picture: the first row of the list's column (480 pixels of the program from
# the window's right edge) that holds its grey frame, 40 pixels of the program wide.
list_x=$((width - 960))
picture=""
for _ in $(seq 50); do
    picture=$(import -window root -crop "200x1000+$((wx + list_x))+$wy" +repage -depth 8 txt:- |
        awk -F'[,: ]+' 'NR > 1 && toupper($0) ~ /#808080/ { n[$2]++; if (!($2 in left) || $1 < left[$2]) left[$2] = $1 }
                        END { for (y = 0; y < 1000; y++) if (n[y] >= 70) { print left[y], y; exit } }')
    [ -n "$picture" ] && break
    sleep 0.1
done
[ -n "$picture" ] || fail "no picture of the stored gene found in the list"
read -r picture_x picture_y <<<"$picture"
sleep 0.3

# Measures the rectangle $1: the inked pixels (darker than the paper), those of them in a shade
# between ink and paper, those of full ink, and the most of the inked 2 x 2 blocks that are of
# one colour, over the four ways the blocks can lie. Prints "inked shaded full blocks uniform".
measure() {
    grey_pixels "$1" | awk '
        { v[$1, $2] = $3; if ($1 > w) w = $1; if ($2 > h) h = $2 }
        END {
            for (x = 0; x <= w; x++) for (y = 0; y <= h; y++) {
                if (v[x, y] < 250) { inked++; if (v[x, y] > 30 && v[x, y] < 225) shaded++; if (v[x, y] <= 30) full++ }
            }
            best = 0; bestBlocks = 0
            for (ox = 0; ox < 2; ox++) for (oy = 0; oy < 2; oy++) {
                blocks = 0; uniform = 0
                for (x = ox; x + 1 <= w; x += 2) for (y = oy; y + 1 <= h; y += 2) {
                    a = v[x, y]; b = v[x + 1, y]; c = v[x, y + 1]; d = v[x + 1, y + 1]
                    if (a < 250 || b < 250 || c < 250 || d < 250) { blocks++; if (a == b && a == c && a == d) uniform++ }
                }
                if (blocks > 0 && uniform / blocks > best) { best = uniform / blocks; bestBlocks = blocks }
            }
            printf "%d %d %d %d %.3f\n", inked, shaded, full, bestBlocks, best
        }'
}

# $1 describes the picture, $2 the rectangle, $3 the least inked pixels expected.
check_sharp_and_smooth() {
    local inked shaded full blocks uniform
    read -r inked shaded full blocks uniform <<<"$(measure "$2")"
    [ "$inked" -ge "$3" ] || fail "$1: only $inked inked pixels in $2 (no lines drawn?)"
    # Antialiased lines leave shades beside their edges; aliased ones are ink or paper only.
    [ $((shaded * 100)) -ge $((inked * 15)) ] ||
        fail "$1: $shaded of $inked inked pixels are in between ink and paper: not drawn smooth"
    # A line two device pixels wide (a pixel of the program's pen) has a core of full ink at any
    # slant; a 1x picture scaled up smoothly is all blur.
    [ $((full * 100)) -ge $((inked * 35)) ] ||
        fail "$1: $full of $inked inked pixels are of full ink: blurred, drawn at half the screen's resolution"
    # Lines drawn in device pixels cross 2 x 2 blocks at every slant; a picture painted at 1x and
    # scaled up is made of such blocks all of one colour.
    awk -v u="$uniform" 'BEGIN { exit !(u < 0.5) }' ||
        fail "$1: $uniform of $blocks inked 2 x 2 blocks are of one colour: drawn at half the screen's resolution"
    echo "$1: $inked inked pixels, $shaded in between, $full of full ink, $uniform of $blocks inked 2 x 2 blocks of one colour"
}

inside=$((frame_side - 40))
worm_rect="${inside}x${inside}+$((wx + frame_x + 20))+$((wy + 28))"
picture_rect="68x68+$((wx + list_x + picture_x + 6))+$((wy + picture_y + 6))"
if [ -n "$keep" ]; then
    import -window root -crop "$worm_rect" +repage "$keep/hidpi-worm.png"
    import -window root -crop "$picture_rect" +repage "$keep/hidpi-album-picture.png"
fi
check_sharp_and_smooth "the grid's first worm" "$worm_rect" 500
check_sharp_and_smooth "the stored gene's picture" "$picture_rect" 60

xdotool key ctrl+q
for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the program still runs after Ctrl+Q"
wait "$app_pid" || fail "the program ended with $?"
app_pid=""
echo "breeder at 2x: the grid's worms and the stored gene's picture are drawn smooth at the screen's device pixels"
