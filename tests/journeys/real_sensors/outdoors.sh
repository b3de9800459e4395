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
. "$here/common.sh"

# The trace begins when the application first asks where it is, which is at its launch.
"$root/tests/support/geoclue/with_geoclue" "{\"trace\": \"$trace\", \"accuracy\": 0}" \
  "$root/tools/with_standin" "$bin" - velora-drive --real-clock --sensors real --data-dir "$scratch/data" --lang en \
  --locale en_US "$here/outdoors.drive"

recorded=$(recorded_distance "$scratch/data")
expected=$(replayed_distance --gps "$trace")
echo "recorded $recorded m, the trace alone $expected m"
within_one_percent "$recorded" "$expected" ||
  fail "the run kept $recorded m, not $expected m within 1 %"
