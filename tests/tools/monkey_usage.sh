#!/usr/bin/env bash
# tools/monkey with a bad argument prints its usage and nothing else (no build, no list of kept
# scripts), and exits 2.
#   monkey_usage.sh TOOLS_MONKEY
set -uo pipefail
monkey=$1
usage=$("$monkey" 2>&1)
[[ $usage == "usage: tools/monkey "* ]] || { echo "no usage without arguments: $usage"; exit 1; }
status=0
while IFS= read -r args; do
    read -ra argv <<<"$args"
    out=$("$monkey" "${argv[@]}" 2>&1)
    rc=$?
    if [[ $rc != 2 || $out != "$usage" ]]; then
        echo "tools/monkey $args: status $rc, printed:"
        echo "$out"
        status=1
    fi
done <<'LIST'
5
5 x
x 5
5 10 1 2
5 10 --bogus
5 10 --level
5 10 --level 11
5 10 --level two
5 10 --run
5 10 --run -1
5 10 --out dir
--fast
--fast x
--fast 5 1 2
--fast 5 --no-follow
--fast 5 --level 0
LIST
exit $status
