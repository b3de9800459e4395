#!/usr/bin/env bash
# damaged_database.sh BIN_DIR: the run database is cut in half between two starts. It is set aside, and every run whose
# recording is whole comes back into the new one with the start that it had, its totals and whether it was outdoors;
# once.
set -euo pipefail
bin=$(readlink -f "$1") here=$(dirname "$(readlink -f "$0")")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
data=$scratch/data
drive() {
  "$here/../../../tools/with_standin" "$bin" "$scratch/service" velora-drive --lang en --locale en_US \
    --data-dir "$data" "$@"
}
database=$data/Documents/merged_model.sqlite
# To the tenth of a meter and of a second, as a run's record keeps them from its recording.
runs() {
  sqlite3 "$database" "select recordingID, round(duration, 1), round(distance, 1), runMode, round(calories, 1),
    round(fastest1KTime, 1) from Workout where duration > 0 order by recordingID"
}
fail() { echo "damaged_database: $1" >&2 && exit 1; }

drive --now 2012-05-01T09:00:00Z "$here/outdoors.drive"
drive --now 2012-05-02T09:00:00Z "$here/indoors.drive"
before=$(runs)
[ "$(wc -l <<<"$before")" = 2 ] || fail "the two runs were not kept: $before"
[ "$(cut -d'|' -f4 <<<"$before" | sort | tr '\n' ' ')" = "0 1 " ] || fail "not one run of each kind: $before"

whole=$scratch/whole.sqlite
cp "$database" "$whole"
head -c $(($(stat -c %s "$whole") / 2)) "$whole" >"$database"
drive --now 2012-05-03T09:00:00Z "$here/damaged.drive"
cmp -s "$database.damaged" <(head -c $(($(stat -c %s "$whole") / 2)) "$whole") || fail "the damaged file was not kept"
[ "$(runs)" = "$before" ] || fail "the runs came back as $(runs), not as $before"
# Each starts when it did, as its recording does, to the last digit.
dates=$(sqlite3 "$database" "select recordingID, date from Workout order by recordingID")
while IFS='|' read -r id date; do
  was=$(sqlite3 "$whole" "select date from Workout where recordingID = '$id'")
  [ "$date" = "$was" ] || fail "the run $id starts at $date, not at $was"
done <<<"$dates"

drive --now 2012-05-04T09:00:00Z "$here/again.drive"
[ "$(runs)" = "$before" ] || fail "the runs are now $(runs)"
