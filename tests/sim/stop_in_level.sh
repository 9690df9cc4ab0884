#!/usr/bin/env bash
# Ends a run of garage-sim in the middle of a repair level and checks its exit status: the engine
# then shuts down with the level alive, which must be clean (under the sanitizers too).
#   stop_in_level.sh SIM WALKTHROUGH LEVEL_SCENE end|until|expect
# end:    the first half of the walkthrough, then the script ends: status 0;
# until:  the whole walkthrough, stopped by --until at the time the first half ends: status 3 (cut
#         short), the expects after the stop reported unchecked;
# expect: the first half, then an expect that fails: status 1, the message names its line.
set -uo pipefail
sim=$1 walkthrough=$2 scene=$3 mode=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

read -ra args <<<"$(sed -n '1s/^# sim-args://p' "$walkthrough")"
half=$(( $(wc -l <"$walkthrough") / 2 ))
head -n "$half" "$walkthrough" >"$tmp/half.sim"

fail() { echo "stop_in_level: $*"; cat "$tmp/err"; exit 1; }
# Runs garage-sim with the trace on; the status in $status, the trace in $tmp/out.
# A sanitizer report fails the run whatever the status (LeakSanitizer's own status is 1, too).
play() {
    "$sim" --trace "$@" "${args[@]}" >"$tmp/out" 2>"$tmp/err"
    status=$?
    ! grep -q "Sanitizer" "$tmp/err" || fail "sanitizer report"
}

case $mode in
    end)
        echo "expect scene $scene" >>"$tmp/half.sim"
        play --script "$tmp/half.sim"
        [[ $status == 0 ]] || fail "status $status, expected 0"
        ;;
    until)
        play --script "$tmp/half.sim"
        [[ $status == 0 ]] || fail "the first half: status $status"
        until=$(grep '^\[t=' "$tmp/out" | tail -n 1 | sed -n 's/^\[t=\([0-9.]*\)\].*/\1/p')
        [[ -n $until ]] || fail "the first half left no trace"
        play --script "$walkthrough" --until "$until"
        [[ $status == 3 ]] || fail "--until $until: status $status, expected 3"
        grep -Eq "stopped by --until at t=.* [1-9][0-9]* unchecked" "$tmp/err" || fail "no count of the expects unchecked"
        last=$(grep ' scene ' "$tmp/out" | tail -n 1)
        [[ $last == *" scene $scene" ]] || fail "--until $until stopped outside the level: $last"
        ;;
    expect)
        echo "expect scene No_Such_Screen" >>"$tmp/half.sim"
        play --script "$tmp/half.sim"
        [[ $status == 1 ]] || fail "status $status, expected 1"
        grep -q "half.sim:$((half + 1)): expect failed: .*running scene: $scene" "$tmp/err" ||
            fail "no message naming the failed line"
        ;;
    *) echo "stop_in_level: unknown mode $mode"; exit 2 ;;
esac
