#!/usr/bin/env bash
# both.sh BIN_DIR: a whole outdoor run through both real sources, on the real clock. The IIO tree's buffer gives a real
# walk of ../shared/data/steps, and the location service a made-up way at the pace of its steps, which stops for 90 s in
# the middle. The run keeps the distance that the engine finds in the same two traces alone, to 1 %, and more than the
# positions alone make: the steps carry it through the gap.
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
  echo "../shared/data is not here: the run on a real walk is skipped."
  exit 77
fi
scratch=$(mktemp -d)
feeder=
trap 'kill $feeder 2>/dev/null || true; rm -rf "$scratch"' EXIT
fail() { echo "$1" >&2 && exit 1; }
distance() { "$bin/velora-replay" "$@" | sed 's/.*"distance_m":\([0-9.]*\).*/\1/'; }

# The phone lies still for 20 s before the walk and after it, as it reads at the walk's first second.
/usr/bin/python3 - "$walk" "$scratch/walk.csv" <<'PYTHON'
import csv, sys
rows = [[float(value) for value in row] for row in list(csv.reader(open(sys.argv[1])))[1:]]
first = [row for row in rows if 1 <= row[0] < 2]
still = [sum(row[axis] for row in first) / len(first) for axis in (1, 2, 3)]
samples = [still] * 2000 + [row[1:] for row in rows] + [still] * 2000
with open(sys.argv[2], 'w') as out:
    out.write('t,x,y,z\n')
    for count, (x, y, z) in enumerate(samples):
        out.write(f'{count / 100:.2f},{x:.3f},{y:.3f},{z:.3f}\n')
PYTHON
# The positions go at the steps' pace while the phone is walked with, one a second: north, but east and back west again
# in the 90 s for which the stand-in leaves them out, so that the way round the gap is no shorter than the way across
# it. The traces alone have the gap cut out.
pace=$(/usr/bin/python3 -c 'import sys; print(float(sys.argv[1]) / float(sys.argv[2]))' \
  "$(distance --indoor --accel "$walk")" "$(tail -1 "$walk" | cut -d, -f1)")
walked=$(tail -1 "$walk" | cut -d, -f1)
/usr/bin/python3 - "$pace" "$walked" "$scratch/positions.csv" "$scratch/gapped.csv" <<'PYTHON'
import math, sys
pace, walked = float(sys.argv[1]), float(sys.argv[2])
gap_start, gap_end = 70, 160
with open(sys.argv[3], 'w') as whole, open(sys.argv[4], 'w') as gapped:
    for out in (whole, gapped):
        out.write('t,lat,lon,alt,hacc,vacc,speed,course\n')
    for t in range(int(40 + walked) + 1):
        moving = 20 < t < 20 + walked
        # Metres walked by then, north, and east in the gap: out for its first half and back in its second.
        meters = pace * min(max(t - 20, 0), walked)
        in_gap = min(max(t - gap_start, 0), gap_end - gap_start)
        east = pace * min(in_gap, gap_end - gap_start - in_gap)
        north = meters - pace * in_gap
        course = 0 if not gap_start <= t < gap_end else (90 if in_gap < (gap_end - gap_start) / 2 else 270)
        latitude = 52.09 + north / 111195
        longitude = 5.12 + east / (111195 * math.cos(math.radians(52.09)))
        row = f'{t},{latitude:.7f},{longitude:.7f},4,5,10,{pace if moving else 0:.2f},{course if moving else -1}\n'
        whole.write(row)
        if not gap_start <= t < gap_end:
            gapped.write(row)
PYTHON

tree=$("$bin/velora-iio-tree" "$scratch/walk.csv" "$scratch/iio")
/usr/bin/python3 "$root/tests/support/iio/feed_walk.py" "$scratch/walk.csv" "$tree" &
feeder=$!
"$root/tests/support/geoclue/with_geoclue" "{\"trace\": \"$scratch/positions.csv\", \"gaps\": [[70, 160]]}" \
  "$root/tools/with_standin" "$bin" - velora-drive --real-clock --sensors real --iio-dir "$tree" \
  --data-dir "$scratch/data" --lang en --locale en_US "$here/both.drive"

recorded=$(/usr/bin/python3 -c 'import sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute("select distance from Workout where duration > 0").fetchall()
print(*(row[0] for row in rows))' "$scratch/data/Documents/merged_model.sqlite")
expected=$(distance --gps "$scratch/gapped.csv" --accel "$scratch/walk.csv")
positions=$(distance --gps "$scratch/gapped.csv")
echo "recorded $recorded m, the traces alone $expected m, the positions alone $positions m"
awk -v a="$recorded" -v b="$expected" 'BEGIN { exit !(a > 0 && (a - b) ^ 2 <= (0.01 * b) ^ 2) }' ||
  fail "the run kept $recorded m, not $expected m within 1 %"
# The way round the gap is some 90 s of walking.
awk -v a="$recorded" -v b="$positions" -v gap="$(/usr/bin/python3 -c "print(90 * $pace)")" \
  'BEGIN { exit !(a > b + gap / 2) }' || fail "the run kept $recorded m, hardly more than the positions alone, $positions m"
