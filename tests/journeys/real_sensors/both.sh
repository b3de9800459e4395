#!/usr/bin/env bash
# both.sh BIN_DIR: a whole outdoor run through both real sources, on the real clock. The IIO tree's buffer gives a real
# walk of ../shared/data/steps, and the location service a made-up way at the pace of its steps, which stops for 90 s in
# the middle. The run keeps the distance that the engine finds in the same two traces alone, to 1 %, and more than the
# positions alone make: the steps carry it through the gap.
set -euo pipefail
bin=$(readlink -f "$1") here=$(dirname "$(readlink -f "$0")")
root=$here/../../..
. "$here/common.sh"
walk_in_tree

# The positions go at the steps' pace while the phone is walked with, one a second: north, but east and back west again
# in the 90 s for which the stand-in leaves them out, so that the way round the gap is no shorter than the way across
# it. The traces alone have the gap cut out.
pace=$(/usr/bin/python3 -c 'import sys; print(float(sys.argv[1]) / float(sys.argv[2]))' \
  "$(replayed_distance --indoor --accel "$walk")" "$(tail -1 "$walk" | cut -d, -f1)")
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

feed_walk
"$root/tests/support/geoclue/with_geoclue" "{\"trace\": \"$scratch/positions.csv\", \"gaps\": [[70, 160]]}" \
  "$root/tools/with_standin" "$bin" - velora-drive --real-clock --sensors real --iio-dir "$tree" \
  --data-dir "$scratch/data" --lang en --locale en_US "$here/both.drive"

recorded=$(recorded_distance "$scratch/data")
expected=$(replayed_distance --gps "$scratch/gapped.csv" --accel "$scratch/walk.csv")
positions=$(replayed_distance --gps "$scratch/gapped.csv")
echo "recorded $recorded m, the traces alone $expected m, the positions alone $positions m"
within_one_percent "$recorded" "$expected" ||
  fail "the run kept $recorded m, not $expected m within 1 %"
# The way round the gap is some 90 s of walking.
awk -v a="$recorded" -v b="$positions" -v gap="$(/usr/bin/python3 -c "print(90 * $pace)")" \
  'BEGIN { exit !(a > b + gap / 2) }' ||
  fail "the run kept $recorded m, hardly more than the positions alone, $positions m"
