#!/usr/bin/env bash
# indoors.sh BIN_DIR: a whole indoor run through the real sources, on the real clock, from an IIO tree whose buffer
# gives a real walk of ../shared/data/steps turned back into the raw counts of a chip turned on its board, served as a
# driver serves it where FUSE mounts. There is no location service. The run keeps the steps, and the distance that
# indoors is theirs, that the engine finds in the same walk alone, to 1 %.
set -euo pipefail
bin=$(readlink -f "$1") here=$(dirname "$(readlink -f "$0")")
root=$here/../../..
. "$here/common.sh"
walk_in_tree
serve_walk
"$root/tests/support/geoclue/with_geoclue" absent "$root/tools/with_standin" "$bin" - velora-drive --real-clock \
  --sensors real --iio-dir "$tree" --data-dir "$scratch/data" --lang en --locale en_US "$here/indoors.drive"

recorded=$(recorded_distance "$scratch/data")
expected=$(replayed_distance --indoor --accel "$scratch/walk.csv")
echo "recorded $recorded m, the walk alone $expected m"
within_one_percent "$recorded" "$expected" ||
  fail "the run kept $recorded m, not $expected m within 1 %"

steps=$(recorded_steps "$scratch/data")
expected_steps=$(replayed_steps --indoor --accel "$scratch/walk.csv")
echo "recorded $steps steps, the walk alone $expected_steps"
within_one_percent "$steps" "$expected_steps" ||
  fail "the run kept $steps steps, not $expected_steps within 1 %"
