#!/usr/bin/env bash
# read_only_folder.sh BIN_DIR: the folder that holds the runs is a read-only mount. A run that cannot begin, and one
# whose recording stops being stored, say so, not that the disk is full; once the folder can be written, with the
# phone still open, the run is saved whole.
set -euo pipefail
# shellcheck source=tests/journeys/line_by_line.sh
source "$(dirname "$(readlink -f "$0")")/../line_by_line.sh"
documents=$data/Documents
database=$documents/merged_model.sqlite
runs() { sqlite3 "$database" "select recordingID, duration, distance from Workout where duration > 0"; }

drive --now 2012-05-01T09:00:00Z "$here/../damaged_database/outdoors.drive"
before=$(runs)
[ -n "$before" ] || fail "the first run was not kept"
# A mount of its own, so that what the phone opens there turns writable with it.
mount --bind "$documents" "$documents"
writable() { mount -o "remount,bind,$1" "$documents"; }
writable ro

recordings=$documents/activity
phone_start --now 2012-05-01T11:00:00Z
send "tap Start a New Run" "tap Basic" "tap Continue" "tap Start" \
  "expect The run cannot be recorded, as the disk that holds $recordings is read-only." \
  "absent storage space" "shot read_only_folder_start.png" "tap OK" "texts"
await "[Start]"
writable rw
send "tap Start" "wait 60" "texts"
await "[Pause]"
# A mount that has files open for writing cannot turn read-only: a read-only one is laid over the recordings' folder,
# through which their files are opened from now on, as those that store a recording are.
mount --bind "$recordings" "$recordings"
mount -o remount,bind,ro "$recordings"
send "wait 30" "expect The disk that holds $recordings is read-only." "absent out of space" \
  "shot read_only_folder_run.png" "tap OK" "wait 60" "tap Pause" "tap End Workout" "wait 5" \
  "expect Velora may not write its recordings in $recordings, as the disk that holds it is read-only," \
  "absent out of space" "shot read_only_folder_end.png" "tap OK" "texts"
await "[Done]"
umount "$recordings"
send "wait 30" "expect has been saved" "tap OK" "tap Done" "expect YOUR TOTAL KILOMETERS"
phone_end
umount "$documents"

[ "$(sqlite3 "$database" "pragma integrity_check")" = ok ] || fail "the database is damaged"
[ "$(runs | grep -cxF "$before")" = 1 ] || fail "the first run changed: $(runs)"
# Read-only from a minute into the run, which ended after two and a half minutes.
[ "$(runs | grep -vxF "$before" | awk -F'|' '$2 >= 150 && $3 >= 300' | wc -l)" = 1 ] ||
  fail "the second run was not kept whole, once: $(runs)"
