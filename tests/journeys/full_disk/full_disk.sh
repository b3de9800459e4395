#!/usr/bin/env bash
# full_disk.sh BIN_DIR: the data folder's file system fills in the middle of a run. The runner is told at once, and
# what was stored before (the earlier run, the database, the settings) comes through whole.
set -euo pipefail
# A small file system of its own, which only this script sees.
[ -n "${FULL_DISK_INSIDE:-}" ] || exec unshare --map-root-user --mount env FULL_DISK_INSIDE=1 "$0" "$@"
bin=$(readlink -f "$1") here=$(dirname "$(readlink -f "$0")")
scratch=$(mktemp -d)
data=$scratch/data
mkdir "$data"
mount -t tmpfs -o size=32m tmpfs "$data"
exec {lines}< <(exec "$bin/velora-standin" --driven --port 0 --state "$scratch/state")
standin=$!
trap 'kill $standin 2>/dev/null; umount "$data"; rm -rf "$scratch"' EXIT
read -r address <&$lines
drive() { "$bin/velora-drive" --service "$address" --data-dir "$data" --lang en --locale en_US "$@"; }
database=$data/Documents/merged_model.sqlite
runs() { sqlite3 "$database" "select recordingID, duration, distance from Workout where duration > 0"; }

drive --now 2012-05-01T09:00:00Z "$here/before.drive"
before=$(runs)
[ -n "$before" ] || { echo "the first run was not kept" >&2 && exit 1; }

# The script goes line by line, so that the disk fills between two of them.
mkfifo "$scratch/script" "$scratch/screen"
drive --now 2012-05-01T11:00:00Z - <"$scratch/script" >"$scratch/screen" 2>&1 &
phone=$!
exec {script}>"$scratch/script" {screen}<"$scratch/screen"
send() { printf '%s\n' "$@" >&$script; }
send "tap Start a New Run" "accept Do This Later" "tap Basic" "tap Continue" "tap Start" "wait 60" "texts"
while read -r line <&$screen && [ "$line" != "[Pause]" ]; do :; done
dd if=/dev/zero of="$data/filler" bs=1M 2>/dev/null || true
send "wait 30" "expect out of space" "shot full_disk.png" "tap OK" "wait 30" \
  "absent out of space" "tap Pause" "tap End Workout" "accept Done"
exec {script}>&-
cat <&$screen
wait $phone

rm "$data/filler"
[ "$(sqlite3 "$database" "pragma integrity_check")" = ok ] || { echo "the database is damaged" >&2 && exit 1; }
[ "$(runs | grep -cxF "$before")" = 1 ] || { echo "the first run changed: $(runs)" >&2 && exit 1; }
drive --now 2012-05-01T13:00:00Z "$here/after.drive"
