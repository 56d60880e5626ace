#!/usr/bin/env bash
# The search toward a target in the real breeding program in Xvfb: a stored gene is picked
# (Page Down), G breeds the grid toward it, Ctrl+Q closes the window; the session it keeps
# then holds the search as a second generation with every one of the 12 worms' genes kept.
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
{
    printf '1\r\nround = 36'
    for step in $(seq 0 35); do printf ', %d' $((step * 256 / 36)); done
    printf ';\r\n'
} >"$genes"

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
