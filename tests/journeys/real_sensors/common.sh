# Sourced by the journeys beside it, with $bin and $root set: what they share.
. "$root/tools/processes.sh"

fail() { echo "$1" >&2 && exit 1; }

# On the bus of with_geoclue: the process that holds the location service's name.
service_pid() {
  dbus-send --system --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:org.freedesktop.GeoClue2 | awk '/uint32/ { print $2 }'
}

# Sets walk to the real walk that the runs from an IIO tree take, or skips the journey.
take_walk() {
  walk=$root/../shared/data/steps/hand.csv
  if [ ! -f "$walk" ]; then
    echo "../shared/data is not here: the run on a real walk is skipped."
    exit 77
  fi
}

# Takes the real walk, with the phone lying still before and after it, into a scratch folder that goes at the end, and
# lays out an IIO tree that gives it: sets walk, scratch and tree.
walk_in_tree() {
  take_walk
  scratch=$(mktemp -d)
  feeder= driver=
  trap 'end_driver; signal_remembered TERM "$feeder"; rm -rf "$scratch"' EXIT
  still_around "$walk" "$scratch/walk.csv"
  tree=$("$bin/velora-iio-tree" "$scratch/walk.csv" "$scratch/iio")
}

# Feeds the tree's buffer the walk in real time, from when the phone opens it.
feed_walk() {
  /usr/bin/python3 "$root/tests/support/iio/feed_walk.py" "$scratch/walk.csv" "$tree" &
  feeder=$(remember $!)
}

# Serves the tree as a driver would, its buffer giving the walk at the device's rate from when the phone enables it,
# refusing what a driver refuses; where FUSE cannot mount here, says why and feeds the walk through the plain tree.
serve_walk() {
  mkfifo "$scratch/orders"
  /usr/bin/python3 "$root/tests/support/iio/driver_tree.py" "$scratch/iio" --walk "$scratch/walk.csv" \
    <"$scratch/orders" >"$scratch/driver.out" &
  driver=$(remember $!)
  # Held open until the end, which unmounts the tree.
  exec {orders}>"$scratch/orders"
  local answer=
  for _ in $(seq 200); do
    answer=$(head -1 "$scratch/driver.out")
    if [ -n "$answer" ] || ! still_there "$driver"; then
      break
    fi
    sleep 0.1
  done
  if [ "$answer" = ready ]; then
    echo "The tree is served as a driver would."
  else
    echo "The tree cannot be served as a driver would (${answer:-no answer}): the walk is fed through the plain tree."
    # It has not mounted, and may hang.
    signal_remembered TERM "$driver"
    end_driver
    feed_walk
  fi
}

# Unmounts the tree that serve_walk served, if it did.
end_driver() {
  if [ -n "$driver" ]; then
    exec {orders}>&-
    wait "${driver%%:*}" 2>/dev/null || true
    # A driver that died while mounted leaves the mount behind, which nothing could then remove.
    fusermount -u "$scratch/iio/devices" 2>/dev/null || true
    driver=
  fi
}

# The distance of the run that the data folder DIR keeps.
recorded_distance() {
  /usr/bin/python3 -c 'import sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute("select distance from Workout where duration > 0").fetchall()
print(*(row[0] for row in rows))' "$1/Documents/merged_model.sqlite"
}

# The steps that the runs in the data folder DIR keep: one record for each in their step files, after the header
# whose length the header's first four bytes give.
recorded_steps() {
  /usr/bin/python3 -c 'import pathlib, struct, sys
steps = 0
for path in pathlib.Path(sys.argv[1], "Documents/activity/ar/st").iterdir():
    data = path.read_bytes()
    if data[4:8] == b"Fsrd":
        steps += (len(data) - struct.unpack("<I", data[:4])[0]) // data[10]
print(steps)' "$1"
}

# The distance that the engine finds in traces alone, given as to velora-replay.
replayed_distance() {
  "$bin/velora-replay" "$@" | sed 's/.*"distance_m":\([0-9.]*\).*/\1/'
}

# The steps that the engine finds in traces alone, given as to velora-replay.
replayed_steps() {
  "$bin/velora-replay" "$@" | sed 's/.*"steps":\([0-9]*\).*/\1/'
}

# Whether A lies within 1 % of B.
within_one_percent() {
  awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > 0 && (a - b) ^ 2 <= (0.01 * b) ^ 2) }'
}

# Writes to OUT the walk IN with the phone lying still for 20 s before it and after it, as it reads in the walk's
# first second.
still_around() {
  /usr/bin/python3 - "$1" "$2" <<'PYTHON'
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
}
