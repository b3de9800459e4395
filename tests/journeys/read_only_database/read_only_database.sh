#!/usr/bin/env bash
# read_only_database.sh BIN_DIR: the run database is read-only, a mount of its own. The start and the end of a run say
# so, not that the disk is full, and once the file can be written, with the phone still open, the run is saved. A run
# that ends so on a phone that is then closed comes back from its recording at the next start with a writable database.
# One that keeps a write-ahead log cannot be opened on a read-only disk, and says why.
set -euo pipefail
# shellcheck source=tests/journeys/line_by_line.sh
source "$(dirname "$(readlink -f "$0")")/../line_by_line.sh"
database=$data/Documents/merged_model.sqlite
runs() { sqlite3 "$database" "select recordingID, duration, distance from Workout where duration > 0"; }
writable() { mount -o "remount,bind,$1" "$database"; }

drive --now 2012-05-01T09:00:00Z "$here/../damaged_database/outdoors.drive"
before=$(runs)
[ -n "$before" ] || fail "the first run was not kept"
mount --bind "$database" "$database"
writable ro

# The file becomes writable between two lines.
phone_start --now 2012-05-01T11:00:00Z
send "tap Start a New Run" "tap Basic" "tap Continue" "tap Start" \
  "expect Velora may not write its run database $database, as the disk that holds it is read-only," \
  "expect so this run cannot be saved yet" "shot read_only_database_start.png" "tap OK" \
  "wait 120" "tap Pause" "tap End Workout" "wait 5" \
  "expect Velora may not write its run database $database, as the disk that holds it is read-only," \
  "expect so your run is not saved yet" \
  "absent out of space" "shot read_only_database.png" "tap OK" "texts"
await "[Done]"
writable rw
send "wait 30" "expect has been saved" "tap OK" "tap Done" "expect YOUR TOTAL KILOMETERS"
phone_end
[ "$(runs | grep -vxF "$before" | awk -F'|' '$2 >= 120' | wc -l)" = 1 ] || fail "the second run was not kept: $(runs)"

saved=$(runs)
writable ro
drive --now 2012-05-01T13:00:00Z "$here/closed.drive"
[ "$(runs)" = "$saved" ] || fail "a read-only database was written: $(runs)"
umount "$database"
drive --now 2012-05-01T15:00:00Z "$here/reopened.drive"
[ "$(sqlite3 "$database" "pragma integrity_check")" = ok ] || fail "the database is damaged"
[ "$(runs | grep -cxF -f <(printf '%s\n' "$saved"))" = 2 ] || fail "the saved runs changed: $(runs)"
[ "$(runs | grep -vxF -f <(printf '%s\n' "$saved") | awk -F'|' '$2 >= 150' | wc -l)" = 1 ] ||
  fail "the closed run did not come back once: $(runs)"

# A file that another program has given a write-ahead log cannot be opened on a read-only disk, which cannot take the
# log's index: the start is refused with why.
sqlite3 "$database" "pragma journal_mode = wal" >/dev/null
mount --bind "$data/Documents" "$data/Documents"
mount -o remount,bind,ro "$data/Documents"
status=0
drive - <<<"texts" >"$scratch/refused" 2>&1 || status=$?
[ "$status" = 2 ] && grep -qF "$database cannot be opened: the disk that holds it is read-only" "$scratch/refused" ||
  fail "a database that cannot be opened was not refused with why ($status): $(cat "$scratch/refused")"
umount "$data/Documents"
