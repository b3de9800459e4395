#!/usr/bin/env bash
# outdoors.sh BIN_DIR: a whole outdoor run through the real sources, on the real clock, from a stand-in for the location
# service that gives the trace outdoors.csv at its best accuracy, 0 m: made up, the runner stands for 20 s, runs for two
# minutes and stands again. The run keeps the distance that the engine finds in the same trace alone, to 1 %.
set -euo pipefail
bin=$(readlink -f "$1") here=$(dirname "$(readlink -f "$0")")
root=$here/../../..
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
trace=$here/outdoors.csv
fail() { echo "$1" >&2 && exit 1; }

# The trace begins when the application first asks where it is, which is at its launch.
"$root/tests/support/geoclue/with_geoclue" "{\"trace\": \"$trace\", \"accuracy\": 0}" \
  "$root/tools/with_standin" "$bin" - velora-drive --real-clock --sensors real --data-dir "$scratch/data" --lang en \
  --locale en_US "$here/outdoors.drive"

recorded=$(/usr/bin/python3 -c 'import sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute("select distance from Workout where duration > 0").fetchall()
print(*(row[0] for row in rows))' "$scratch/data/Documents/merged_model.sqlite")
expected=$("$bin/velora-replay" --gps "$trace" | sed 's/.*"distance_m":\([0-9.]*\).*/\1/')
echo "recorded $recorded m, the trace alone $expected m"
awk -v a="$recorded" -v b="$expected" 'BEGIN { exit !(a > 0 && (a - b) ^ 2 <= (0.01 * b) ^ 2) }' ||
  fail "the run kept $recorded m, not $expected m within 1 %"
