#!/usr/bin/env bash
# Stands in for `floorshot --verify FILE` in the board's tests. A test record is two lines:
#   EXIT <code> SLEEP <seconds>
#   <the JSON line the replay prints>
# so a test decides what the replay finds, how it ends and how long it takes.
[ "${1:-}" = "--verify" ] || exit 2
{ read -r _ code _ secs; read -r json; } <"$2"
sleep "$secs"
echo "$json"
exit "$code"
