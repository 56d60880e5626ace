#!/usr/bin/env bash
# End-to-end test of the breeding program in a real X server: starts it on a gene file in a
# temporary folder, marks worms with keys, breeds by dragging a worm onto another, undoes that,
# shows the parent large and wriggling over the whole screen and goes back, stores a worm's gene under a typed name, saves, changes settings by a key and a click, resizes
# the window, quits, starts again with the grid back pixel for pixel and the settings kept, and
# brings the stored gene back into a worm, checking the screen's pixels at every step. Then the
# mistakes people make: Escape at the question before quitting with unsaved genes, a damaged
# session file, a file that is no gene file (Escape in the file dialog for another file), and a
# read-only file and state folder (as a user without root's rights, made for the test when run
# as root; another file named in the file dialog gets the genes). Also checks that without a
# display it says so in one line and exits with 1.
#
# Usage: breeder_e2e.sh <path to worms-breeder> [<screenshot to keep>]
set -euo pipefail

breeder=${1:?usage: breeder_e2e.sh <path to worms-breeder> [<screenshot to keep>]}
keep_shot=${2:-}
# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"
app_out="$work/app.out"
# The user made for the read-only checks goes when the script ends.
e2e_user=""
script_cleanup() { [ -n "$e2e_user" ] && userdel "$e2e_user" 2>/dev/null || true; }

# --- Without a display: one line, exit code 1, and no gene file written; --version and --help
# answer all the same.
expect_no_display_exit "$breeder" "$work/genes.txt"
expect_answers_without_display "$breeder"
[ ! -e "$work/genes.txt" ] || fail "without a display a gene file was written"

# --- A real X server.
start_xvfb 1600x1000x24

# The settings and the session go to the temporary folder, not to the user's.
export XDG_CONFIG_HOME="$work/config"
settings="$XDG_CONFIG_HOME/worms-breeder/settings.conf"
export XDG_STATE_HOME="$work/state"
session="$XDG_STATE_HOME/worms-breeder/session.json"

# The gene file the program starts with: one gene, "founder".
genes="$work/genes.txt"
printf '1\r\nfounder = 4, 0, 64, 128, 192;\r\n' >"$genes"

gray=808080 yellow=FFFF00 blue=0000FF

# Starts the program on the file $1 (default: the gene file; "remembered": none named, in the
# root folder, so that it opens the last run's), run through the command prefix in the array
# run_as, and waits for its window, titled after the file; sets win, wx, wy (the top of what lies
# under the menu bar) and menu_bar (its height).
run_as=()
start_program() {
    local file=${1:-$genes} title
    local arguments=("$file") folder=.
    if [ "$file" = remembered ]; then
        file=$genes
        arguments=()
        folder=/
    fi
    title="^$(basename "$file" | sed 's/[.]/\\./g') - Breeder$"
    (cd "$folder" && exec "${run_as[@]}" "$(realpath "$breeder")" "${arguments[@]}") >"$app_out" 2>&1 &
    app_pid=$!
    win=$(find_window "$title")
    sleep 0.5
    wx=$(xwininfo -id "$win" | awk '/Absolute upper-left X:/ { print $4 }')
    wy=$(xwininfo -id "$win" | awk '/Absolute upper-left Y:/ { print $4 }')
    # Below here wy is the top of what lies under the menu bar (the grid, the list, the settings).
    menu_bar=$(menu_bar_height "$wx" "$wy" 2)
    wy=$((wy + menu_bar))
}

# The program's messages and questions are titled "Breeder" (a name question "Store gene").
dialog_shown() { xdotool search --onlyvisible --name '^Breeder$' >/dev/null 2>&1; }
wait_for_dialog() {
    local deadline=$((SECONDS + 10))
    until dialog_shown; do
        [ $SECONDS -ge $deadline ] && fail "no $1 appeared"
        sleep 0.1
    done
    sleep 0.3
}
wait_no_dialog() {
    local deadline=$((SECONDS + 10))
    while dialog_shown; do
        [ $SECONDS -ge $deadline ] && fail "the $1 stays open"
        sleep 0.1
    done
}
# Answers the open question with the key(s) $2 (a description in $1) and waits for the next
# dialog, if one is to come ($3: its description).
answer() {
    local keys
    read -ra keys <<<"$2"
    xdotool key "${keys[@]}"
    sleep 0.5
    if [ -n "${3:-}" ]; then wait_for_dialog "$3"; else wait_no_dialog "$1"; fi
}

# The file dialog offering another file when a save did not happen ("Save the 1 gene to another
# file"): waits for it ($1: "open") or for it to close ($1: "closed").
file_dialog() {
    local deadline=$((SECONDS + 10))
    while :; do
        if xdotool search --onlyvisible --name 'to another file$' >/dev/null 2>&1; then
            [ "$1" = open ] && { sleep 0.3; return 0; }
        else
            [ "$1" = closed ] && return 0
        fi
        [ $SECONDS -ge $deadline ] && fail "the file dialog for another file is not $1"
        sleep 0.1
    done
}

# Waits up to 10 s for the program to end and checks that it ended with 0.
expect_exit() {
    expect_exit_of "$app_pid" 10 "$1"
    app_pid=""
}

# The side of the grid's square cells, as measured by measure_cell.
cell=120
# The screen point of worm $1 of the 3 x 4 grid (cell x cell worms, 2 pixels apart, from the
# window's top-left corner), plus ($2, $3) inside it.
worm_x() { echo $((wx + 2 + (cell + 2) * ($1 % 4) + $2)); }
worm_y() { echo $((wy + 2 + (cell + 2) * ($1 / 4) + $2)); }

# Sets cell: the first run of pixels of colour $1 (default gray: before any worm is marked)
# along the top border of worm 0 (2 pixels into it), and the pixel column before the border (its
# frame is inset by one).
measure_cell() {
    cell=$(import -window root -crop "600x1+$wx+$((wy + 4))" +repage -depth 8 txt:- |
        awk -v want="${1:-$gray}" 'NR > 1 && !done { c = toupper(substr($3, 2, 6)); if (c == want) n++; else if (n > 0) done = 1 }
                             END { print n + 1 }')
    [ "${cell:-0}" -ge 40 ] 2>/dev/null || fail "no worm cell found at the window's top-left corner ($cell)"
}

pixel() {
    import -display "$DISPLAY" -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- | awk 'NR == 2 { print substr($3, 2, 6) }'
}

# Waits up to 5 s for the left border of worm $1 to show colour $2.
wait_for_border() {
    local x y seen deadline=$((SECONDS + 5))
    x=$(worm_x "$1" 2) y=$(worm_y "$1" 60)
    while :; do
        seen=$(pixel "$x" "$y")
        [ "$seen" = "$2" ] && return 0
        [ $SECONDS -ge $deadline ] && fail "the border of worm $1 is $seen, expected $2"
        sleep 0.1
    done
}

# The inside of worm $1 (its figure without the border) saved as $2.
shoot_worm() {
    import -window root -crop "$((cell - 12))x$((cell - 12))+$(worm_x "$1" 6)+$(worm_y "$1" 6)" +repage "$2"
}

# The whole 3 x 4 grid, worms, marks and borders, saved as $1.
shoot_grid() {
    import -window root -crop "$((4 * (cell + 2) + 2))x$((3 * (cell + 2) + 2))+$wx+$wy" +repage "$1"
}

differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

wait_for_title() { find_window "$1" >/dev/null; }

# Answers the next question for a name: waits for the dialog, types $1 and confirms.
answer_name() {
    find_window '^Store gene$' >/dev/null
    sleep 0.3
    xdotool key ctrl+a
    xdotool type --delay 20 "$1"
    xdotool key Return
}

# --- First session.
start_program
wait_for_border 0 "$gray"
measure_cell
# Right marks worm 0 audible; Shift+Right twice moves the frozen mark to worm 0, then worm 1.
xdotool key Right shift+Right shift+Right
wait_for_border 0 "$yellow"
wait_for_border 1 "$blue"
shoot_worm 0 "$work/worm0.png"
shoot_worm 3 "$work/worm3-before.png"

# Worm 0 dragged onto worm 6: worm 6 becomes the parent, worm 0 the partner, and the grid is
# bred from the two of them.
xdotool mousemove --sync "$(worm_x 0 60)" "$(worm_y 0 60)" mousedown 1
for step in 10 20 40; do xdotool mousemove --sync "$(worm_x 0 $((60 + step)))" "$(worm_y 0 $((60 + step)))"; done
xdotool mousemove --sync "$(worm_x 6 60)" "$(worm_y 6 60)"
sleep 0.2
xdotool mouseup 1
wait_for_border 6 "$yellow"
wait_for_border 0 "$blue"
wait_for_border 1 "$gray"
sleep 0.3
shoot_worm 3 "$work/worm3-bred.png"
bred=$(differing "$work/worm3-before.png" "$work/worm3-bred.png")
[ "${bred%% *}" -gt 0 ] 2>/dev/null || fail "the drag did not breed worm 3 ($bred pixels differ)"

# Ctrl+Z undoes the breeding with its marks: worm 0 audible again, worm 1 the partner, worm 3 as
# before.
xdotool key ctrl+z
wait_for_border 0 "$yellow"
wait_for_border 1 "$blue"
wait_for_border 6 "$gray"
sleep 0.3
shoot_worm 3 "$work/worm3-undone.png"
undone=$(differing "$work/worm3-before.png" "$work/worm3-undone.png")
[ "${undone%% *}" = 0 ] || fail "after undo worm 3 differs from before the drag in $undone pixels"

# V shows the parent (worm 0, "Worm 1" to people) large over the whole screen, in a window of its own, and Escape goes
# back; Shift+V shows it wriggling in the viewer's form, and a key goes back. The grid is as it
# was, pixel for pixel, and the keys are the breeder's again (B below).
wait_window_gone() {
    local deadline=$((SECONDS + 10))
    while xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; do
        [ $SECONDS -ge $deadline ] && fail "the window $1 stays after $2"
        sleep 0.1
    done
}
shoot_grid "$work/grid-before-views.png"
xdotool key v
find_window '^Worm 1$' V >/dev/null
sleep 0.3
[ "$(pixel 2 2)" = 303030 ] || fail "the large worm's window is not painted: $(pixel 2 2) at its corner"
xdotool key Escape
wait_window_gone '^Worm 1$' Escape
xdotool key shift+v
find_window '^Worm 1 wriggling$' Shift+V >/dev/null
sleep 0.3
xdotool key a
wait_window_gone '^Worm 1 wriggling$' "a key"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended when the wriggling worm was closed"
sleep 0.3
shoot_grid "$work/grid-after-views.png"
viewed=$(differing "$work/grid-before-views.png" "$work/grid-after-views.png")
[ "${viewed%% *}" = 0 ] || fail "after the views the grid differs in $viewed pixels"

# B stores the audible worm (worm 0) under a typed name; Ctrl+S saves the list.
xdotool key b
answer_name e2egene
wait_for_title '^\*genes\.txt - Breeder$'
xdotool key ctrl+s
wait_for_title '^genes\.txt - Breeder$'
grep -q '^founder = ' "$genes" || fail "the saved file lost the founder gene: $(head -c 300 "$genes")"
grep -q '^e2egene = 120, ' "$genes" || fail "the saved file has no e2egene: $(head -c 300 "$genes")"
import -window "$win" "$work/window.png"
[ -n "$keep_shot" ] && cp "$work/window.png" "$keep_shot"

# S makes mutation stronger; a click on the box for the short-way morph switches it off. Both
# are kept in the settings file at once.
xdotool key s
for _ in $(seq 50); do grep -qs '^mutation-probability = 65$' "$settings" && break; sleep 0.1; done
grep -qs '^mutation-probability = 65$' "$settings" || fail "S did not keep stronger mutation: $(cat "$settings" 2>&1)"
client_width=$(xwininfo -id "$win" | awk '/Width:/ { print $2 }')
# The box sits in the settings strip at the window's right edge, under the four sliders and the
# two lines of number boxes (its top 297 pixels down the strip, 20 high).
xdotool mousemove --sync $((wx + client_width - 240 + 14)) $((wy + 307)) click 1
for _ in $(seq 50); do grep -qs '^morph = straight$' "$settings" && break; sleep 0.1; done
grep -qs '^morph = straight$' "$settings" || fail "the click did not switch the morph: $(cat "$settings" 2>&1)"

# The number of pixels of colour $2 in the row $1 pixels below the window's top, from its left edge.
row_count() {
    import -window root -crop "600x1+$wx+$((wy + $1))" +repage -depth 8 txt:- | grep -ci "#$2" || true
}
# Worm 0, the parent, is a cell wide; a larger window gives it larger cells.
[ "$(row_count 4 "$yellow")" -eq $((cell - 1)) ] || fail "worm 0's frame is $(row_count 4 "$yellow") pixels wide in a cell of $cell"
xdotool windowsize --sync "$win" 1500 990
for _ in $(seq 50); do [ "$(row_count 4 "$yellow")" -gt $((cell + 20)) ] && break; sleep 0.1; done
wide=$(row_count 4 "$yellow")
[ "$wide" -gt $((cell + 20)) ] || fail "after the window grew, worm 0 is $wide pixels wide (a cell was $cell)"
# The grid as it is kept on quitting, in the window as it is kept (nothing below changes either).
measure_cell "$yellow"
sleep 0.3
shoot_grid "$work/grid-quit.png"
# Worm 0, which holds the gene stored as e2egene, at this size.
shoot_worm 0 "$work/worm0.png"

# Ctrl+Q ends the program at once: nothing is unsaved. The session is kept.
xdotool key ctrl+q
expect_exit "Ctrl+Q"
grep -q '"format": "worms-breeder session"' "$session" || fail "no session kept: $(head -c 300 "$session" 2>&1)"

# --- Second session: the window comes back with the size it had (moved up just enough to lie
# on the screen), the grid as it was, pixel for pixel, with its marks (worm 0 the parent, worm 1
# the partner); the stored gene is in the list and goes back into a worm. No gene file is named:
# the last run's is opened.
start_program remembered
size=$(xwininfo -id "$win" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
[ "$size" = 1500x990 ] || fail "the window came back at $size, not at the 1500x990 it had"
[ $((wy - menu_bar)) -le 10 ] || fail "the window came back at y $((wy - menu_bar)), reaching past the screen's bottom"
wait_for_border 0 "$yellow"
wait_for_border 1 "$blue"
measure_cell "$yellow"
sleep 0.3
shoot_grid "$work/grid-restart.png"
again=$(differing "$work/grid-quit.png" "$work/grid-restart.png")
[ "${again%% *}" = 0 ] || fail "after the restart the grid differs from the grid before quitting in $again pixels"
client_width=$(xwininfo -id "$win" | awk '/Width:/ { print $2 }')
# The list (480 pixels left of the window's right edge, under its heading and the 24-pixel
# filter box; rows 44 pixels
# high, a 40-pixel picture of the worm left of the name) shows two items and nothing below
# them: dark pixels in the first two rows' names and pictures only.
import -window "$win" "$work/window2.png"
for row in 0 1 2; do
    dark=$(convert "$work/window2.png" -crop "200x40+$((client_width - 480 + 4))+$((menu_bar + 20 + 24 + 44 * row))" +repage -colorspace gray -threshold 50% \
        -format %c histogram:info:- | awk '/#000000|gray\(0\)/ { n += $1 } END { print n + 0 }')
    if [ "$row" -lt 2 ]; then
        [ "$dark" -gt 20 ] || fail "row $row of the list shows no text ($dark dark pixels)"
    else
        [ "$dark" -eq 0 ] || fail "the list shows a third item ($dark dark pixels)"
    fi
done
# F fills worm 0 at random (the partner is spared), then the stored gene goes back into it.
xdotool key f Next Next r
wait_for_border 0 "$yellow"
sleep 0.3
shoot_worm 0 "$work/worm0-restored.png"
restored=$(differing "$work/worm0.png" "$work/worm0-restored.png")
[ "${restored%% *}" = 0 ] || fail "worm 0 with the stored gene differs from the stored worm in $restored pixels"

# A stored gene that is not saved: Ctrl+Q asks Save / Discard / Cancel. Escape keeps the program
# and the gene; Return saves them and ends the program.
xdotool key b
answer_name later
wait_for_title '^\*genes\.txt - Breeder$'
xdotool key ctrl+q
wait_for_dialog "question before quitting"
import -window root "$work/quit-question.png"
answer "question before quitting" Escape
kill -0 "$app_pid" 2>/dev/null || fail "Escape at the question before quitting ended the program"
wait_for_title '^\*genes\.txt - Breeder$'
grep -q '^later' "$genes" && fail "Escape at the question before quitting saved the gene"
xdotool key ctrl+q
wait_for_dialog "question before quitting"
xdotool key Return
expect_exit "Return at the question before quitting"
grep -q '^later = 120, ' "$genes" || fail "Return at the question before quitting did not save: $(head -c 300 "$genes")"
[ ! -s "$app_out" ] || fail "the program printed: $(cat "$app_out")"
grep -qs '^mutation-probability = 65$' "$settings" || fail "the settings changed: $(cat "$settings" 2>&1)"

# --- A damaged session file is set aside, not written over: the program starts with a new grid
# and keeps its own session at the end.
printf '{"format": "worms-breeder session", "version": 1, "genes": ["00' >"$session"
cp "$session" "$work/session.damaged.orig"

# --- A file that is no gene file: reported at the start, and never written over without a Yes
# (Return at that question answers No, which offers another file in the file dialog; Escape there
# saves nothing).
# Quitting then asks, and Discard (Tab to it, Space) ends the program with the file as it was.
notes="$work/notes.md"
printf '# Notes\n\nThe worm with the long tail was the best one.\n' >"$notes"
cp "$notes" "$work/notes.orig"
start_program "$notes"
wait_for_dialog "message about a file that is no gene file"
import -window root "$work/not-a-gene-file.png"
answer "message" Return
xdotool key Right b
answer_name kept
wait_for_title '^\*notes\.md - Breeder$'
xdotool key ctrl+s
wait_for_dialog "question whether to replace notes.md"
answer "question whether to replace notes.md" Return
file_dialog open
import -window root "$work/another-file-dialog.png"
xdotool key Escape
file_dialog closed
cmp -s "$notes" "$work/notes.orig" || fail "the file that is no gene file was written over: $(head -c 200 "$notes")"
ls "$work"/notes-2* >/dev/null 2>&1 && fail "Escape in the file dialog wrote a file"
wait_for_title '^\*notes\.md - Breeder$'
xdotool key ctrl+q
wait_for_dialog "question before quitting"
answer "question before quitting" "Tab space"
expect_exit "Discard at the question before quitting"
cmp -s "$notes" "$work/notes.orig" || fail "the file that is no gene file changed: $(head -c 200 "$notes")"
cmp -s "$session.damaged" "$work/session.damaged.orig" || fail "the damaged session was not set aside as it was"
grep -q '"format": "worms-breeder session"' "$session" || fail "no new session kept after the damaged one"

# --- A read-only gene file, as a user without root's rights: saving is refused with a message
# and the file stays as it was; the file dialog then offers another file beside it (the name
# typed there gets the genes, old and new, and is the gene file from then on).
readonly_dir="$work/read-only"
mkdir -m 755 "$readonly_dir"
if [ "$(id -u)" -eq 0 ]; then
    e2e_user="worms-e2e-$$"
    if useradd --system --no-create-home --home-dir "$readonly_dir" --shell /usr/sbin/nologin "$e2e_user" 2>"$work/useradd.err"; then
        chmod 755 "$work"
        chown "$e2e_user:" "$readonly_dir"
        mkdir -m 700 "$readonly_dir/runtime"
        chown "$e2e_user:" "$readonly_dir/runtime"
        run_as=(setpriv --reuid="$e2e_user" --regid="$e2e_user" --init-groups
            env HOME="$readonly_dir" XDG_RUNTIME_DIR="$readonly_dir/runtime" XDG_STATE_HOME="$work/state-read-only")
    else
        echo "SKIP: the read-only case: no user without root's rights could be made ($(cat "$work/useradd.err"))"
        e2e_user=""
        readonly_dir=""
    fi
fi
if [ -n "$readonly_dir" ]; then
    # The session's folder is read-only too: quitting says that the session cannot be kept and
    # asks whether to close anyway (Return: No, the window stays; Y: close).
    mkdir -m 555 "$work/state-read-only"
    [ ${#run_as[@]} -gt 0 ] || run_as=(env XDG_STATE_HOME="$work/state-read-only")
    locked="$readonly_dir/locked.txt"
    printf '1\r\nold = 2, 7, 7;\r\n' >"$locked"
    [ -n "$e2e_user" ] && chown "$e2e_user:" "$locked"
    chmod 444 "$locked"
    cp "$locked" "$work/locked.orig"
    start_program "$locked"
    xdotool key Right b
    answer_name fresh
    wait_for_title '^\*locked\.txt - Breeder$'
    xdotool key ctrl+s
    wait_for_dialog "message about the read-only file"
    import -window root "$work/read-only.png"
    answer "message about the read-only file" Return
    file_dialog open
    cmp -s "$locked" "$work/locked.orig" || fail "the read-only file was written: $(head -c 200 "$locked")"
    xdotool key ctrl+a
    xdotool type --delay 20 "$readonly_dir/instead.txt"
    xdotool key Return
    file_dialog closed
    wait_for_title '^instead\.txt - Breeder$'
    grep -q '^old = 2, 7, 7;' "$readonly_dir/instead.txt" || fail "the other file lacks the old gene: $(head -c 200 "$readonly_dir/instead.txt" 2>&1)"
    grep -q '^fresh = 120, ' "$readonly_dir/instead.txt" || fail "the other file lacks the new gene: $(head -c 200 "$readonly_dir/instead.txt" 2>&1)"
    xdotool key ctrl+q
    wait_for_dialog "question whether to close without the session"
    import -window root "$work/session-read-only.png"
    answer "question whether to close without the session" Return
    kill -0 "$app_pid" 2>/dev/null || fail "No at the question whether to close without the session ended the program"
    xdotool key ctrl+q
    wait_for_dialog "question whether to close without the session"
    xdotool key y
    expect_exit "Yes at the question whether to close without the session (read-only file)"
    [ -z "$(ls -A "$work/state-read-only")" ] || fail "something was written into the read-only state folder"
    cmp -s "$locked" "$work/locked.orig" || fail "the read-only file changed"
    run_as=()
fi
echo "breeder end-to-end: marks, drag breeding, undo, store, save, settings, resize, restart with the grid restored and a stored gene given back, the question before quitting, a damaged session, a file that is no gene file, a read-only file (another file chosen in the file dialog instead) and state folder as expected"
