#!/usr/bin/env bash
# indoors.sh BIN_DIR: a whole indoor run through the real sources, on the real clock, from an IIO tree whose buffer gives
# a real walk of ../shared/data/steps turned back into the raw counts of a chip turned on its board. There is no
# location service. The run keeps the distance, which indoors is the steps', that the engine finds in the same walk
# alone, to 1 %.
set -euo pipefail
bin=$(readlink -f "$1") here=$(dirname "$(readlink -f "$0")")
root=$here/../../..
walk=$root/../shared/data/steps/hand.csv
# The IIO reader and velora-iio-tree come with the accelerometer's branch.
if [ ! -x "$bin/velora-iio-tree" ]; then
  echo "velora-iio-tree is not built: the run from an IIO tree is skipped."
  exit 77
fi
if [ ! -f "$walk" ]; then
  echo "../shared/data is not here: the indoor run on a real walk is skipped."
  exit 77
fi
scratch=$(mktemp -d)
feeder=
trap 'kill $feeder 2>/dev/null || true; rm -rf "$scratch"' EXIT
fail() { echo "$1" >&2 && exit 1; }

# The phone lies still for 20 s before the walk and after it, as it reads at the walk's first second.
/usr/bin/python3 - "$walk" "$scratch/walk.csv" <<'PYTHON'
import csv, sys
rows = [[float(value) for value in row] for row in list(csv.reader(open(sys.argv[1])))[1:]]
still = [sum(row[axis] for row in rows if 1 <= row[0] < 2) / sum(1 for row in rows if 1 <= row[0] < 2) for axis in (1, 2, 3)]
with open(sys.argv[2], 'w') as out:
    out.write('t,x,y,z\n')
    step = 0.01
    count = 0
    for _ in range(2000):
        out.write(f'{count * step:.2f},{still[0]:.3f},{still[1]:.3f},{still[2]:.3f}\n')
        count += 1
    for row in rows:
        out.write(f'{count * step:.2f},{row[1]:.3f},{row[2]:.3f},{row[3]:.3f}\n')
        count += 1
    for _ in range(2000):
        out.write(f'{count * step:.2f},{still[0]:.3f},{still[1]:.3f},{still[2]:.3f}\n')
        count += 1
PYTHON

tree=$("$bin/velora-iio-tree" "$scratch/walk.csv" "$scratch/iio")
/usr/bin/python3 "$root/tests/support/iio/feed_walk.py" "$scratch/walk.csv" "$tree" &
feeder=$!
"$root/tests/support/geoclue/with_geoclue" absent "$root/tools/with_standin" "$bin" - velora-drive --real-clock \
  --sensors real --iio-dir "$tree" --data-dir "$scratch/data" --lang en --locale en_US "$here/indoors.drive"

recorded=$(/usr/bin/python3 -c 'import sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute("select distance from Workout where duration > 0").fetchall()
print(*(row[0] for row in rows))' "$scratch/data/Documents/merged_model.sqlite")
expected=$("$bin/velora-replay" --indoor --accel "$scratch/walk.csv")
echo "recorded $recorded m; the walk alone: $expected"
expected=$(sed 's/.*"distance_m":\([0-9.]*\).*/\1/' <<<"$expected")
awk -v a="$recorded" -v b="$expected" 'BEGIN { exit !(a > 0 && (a - b) ^ 2 <= (0.01 * b) ^ 2) }' ||
  fail "the run kept $recorded m, not $expected m within 1 %"
