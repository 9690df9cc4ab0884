#!/bin/bash
# Plays a run on the fake host and on the Java host in a real VM, with the same flags: both must
# pass and give the same trace line by line, but for the host's own log lines (each host words
# its failed lookups its own way). What either run prints on stderr is passed on.
# Usage: same_game.sh GARAGE_SIM [FLAG]...
set -u
sim=$1
shift
host_lines='^\[t=[0-9.]*\] log [a-z]* host: '
fake=$("$sim" --trace "$@")
fake_status=$?
jvm=$("$sim" --jvm --trace "$@")
jvm_status=$?
if [ $fake_status -ne 0 ] || [ $jvm_status -ne 0 ]; then
    echo "the run failed: exit $fake_status on the fake host, $jvm_status on the Java VM"
    exit 1
fi
if ! diff -u --label "fake host" --label "Java VM" <(grep -v "$host_lines" <<<"$fake") <(grep -v "$host_lines" <<<"$jvm"); then
    echo "the two hosts gave different games"
    exit 1
fi
echo "the same game on both hosts: $(grep -vc "$host_lines" <<<"$fake") trace lines"
