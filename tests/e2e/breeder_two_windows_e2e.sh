#!/usr/bin/env bash
# End-to-end test of two breeding programs at once on one session, in a real X server: the first
# keeps the session; a second one started meanwhile, with a grid of its own, quits last and still
# leaves the first one's session as it was (it asks first, and Y closes it). A program killed while
# it keeps the session leaves nothing that stops the next one from keeping it.
#
# Usage: breeder_two_windows_e2e.sh <path to worms-breeder>
set -euo pipefail

breeder=${1:?usage: breeder_two_windows_e2e.sh <path to worms-breeder>}
# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

# Every program started, for the cleanup (app_pid is the last one's).
pids=()
script_cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
}

start_xvfb 1280x1024x24
export XDG_CONFIG_HOME="$work/config"
export XDG_STATE_HOME="$work/state"
session="$XDG_STATE_HOME/worms-breeder/session.json"
lock="$session.lock"
for name in first second; do printf '1\r\nfounder = 4, 0, 64, 128, 192;\r\n' >"$work/$name.txt"; done

# Starts the program on $work/$1.txt and waits for its window; sets pid and win. fail shows
# the output of the program started last.
start() {
    app_out="$work/$1-$((${#pids[@]} + 1)).out"
    "$breeder" "$work/$1.txt" >"$app_out" 2>&1 &
    pid=$!
    app_pid=$pid
    pids+=("$pid")
    win=$(find_window "^$1\\.txt - Breeder$")
    sleep 0.5
}

# Gives the keyboard to window $1 and presses the keys that follow.
keys_to() {
    xdotool windowfocus --sync "$1"
    sleep 0.2
    xdotool key "${@:2}"
    sleep 0.3
}


# --- The first program keeps the session; Right marks its parent, worm 0.
start first
first_pid=$pid first_win=$win
[ -e "$lock" ] || fail "the first program holds no lock on the session"
keys_to "$first_win" Right

# --- A second one starts meanwhile and fills its grid anew.
start second
second_pid=$pid second_win=$win
keys_to "$second_win" f

# --- The first quits: its session is kept, and the lock goes with it.
keys_to "$first_win" ctrl+q
expect_exit_of "$first_pid" 10 "the first program's Ctrl+Q"
grep -q '"parent":0,' "$session" || fail "the first program's session was not kept: $(head -c 400 "$session" 2>&1)"
cp "$session" "$work/first-session.json"
[ ! -e "$lock" ] || fail "the lock stays after the first program ended"

# --- The second quits last: it asks before its grid is lost (Y closes it) and writes nothing.
keys_to "$second_win" ctrl+q
find_window '^Breeder$' "the second program's Ctrl+Q" >/dev/null
sleep 0.3
xdotool key y
expect_exit_of "$second_pid" 10 "Y at the second program's question"
cmp -s "$session" "$work/first-session.json" || fail "the second program wrote over the first one's session"

# --- A program killed while it keeps the session: the next one keeps it all the same (it
# quits without a question, and its own grid is kept).
start first
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
[ -e "$lock" ] || fail "the killed program left no lock file (nothing was tested)"
start first
keys_to "$win" f
keys_to "$win" ctrl+q
expect_exit_of "$pid" 10 "Ctrl+Q after a killed program"
cmp -s "$session" "$work/first-session.json" && fail "the program started after a killed one did not keep its session"
grep -q '"format": "worms-breeder session"' "$session" || fail "no session after a killed program: $(head -c 300 "$session")"
echo "breeder two windows: the first keeps the session, a second one quitting last leaves it as it was (after its question), and a killed program's lock stops nothing"
