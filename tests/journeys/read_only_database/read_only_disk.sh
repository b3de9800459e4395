#!/usr/bin/env bash
# read_only_disk.sh BIN_DIR: the data folder's disk turns read-only in the middle of a run, as ext4 does after an I/O
# error (errors=remount-ro), which only a write finds out. The run, its end and the upload that cannot be made ready
# say that the disk is read-only, not that it is full. Closed, the disk repaired and Velora started again, the run
# comes back as far as it reached the disk, to be ended, and the earlier run is whole. A run of which nothing reached
# the disk before it failed is named at the next start. Needs root, a loop device and ext4; skipped otherwise.
set -euo pipefail
skip() { echo "read_only_disk: skipped: $1" && exit 77; }
[ "$(id -u)" = 0 ] || skip "an ext4 file system on a loop device needs root"
if [ -z "${READ_ONLY_DISK_INSIDE:-}" ]; then
  exec unshare --mount env READ_ONLY_DISK_INSIDE=1 "$(readlink -f "$0")" "$@"
fi
bin=$(readlink -f "$1") here=$(dirname "$(readlink -f "$0")")
scratch=$(mktemp -d)
data=$scratch/data disk=$scratch/disk.img
mkdir "$data"
truncate -s 64M "$disk"
mkfs.ext4 -q "$disk" || skip "mkfs.ext4 is missing"
mount -o loop,errors=remount-ro "$disk" "$data" 2>/dev/null || { rm -rf "$scratch" && skip "no loop device"; }
trigger() { echo "a failing disk" >"/sys/fs/ext4/$(basename "$(findmnt -n -o SOURCE "$data")")/trigger_fs_error"; }
exec {lines}< <(exec "$bin/velora-standin" --driven --port 0 --state "$scratch/state")
standin=$!
trap 'kill $standin 2>/dev/null; umount "$data" 2>/dev/null; rm -rf "$scratch"' EXIT
[ -w "/sys/fs/ext4/$(basename "$(findmnt -n -o SOURCE "$data")")/trigger_fs_error" ] ||
  skip "this kernel cannot be told to fail an ext4 disk"
read -r address <&$lines
drive() { "$bin/velora-drive" --service "$address" --data-dir "$data" --lang en --locale en_US "$@"; }
fail() { echo "read_only_disk: $1" >&2 && exit 1; }
database=$data/Documents/merged_model.sqlite
runs() { sqlite3 "$database" "select recordingID, duration, distance from Workout where duration > 0"; }

drive --now 2012-05-01T09:00:00Z "$here/../full_disk/before.drive"
before=$(runs)
[ -n "$before" ] || fail "the first run was not kept"

# shellcheck source=tests/journeys/phone_by_line.sh
source "$here/../phone_by_line.sh"
phone_start --now 2012-05-01T11:00:00Z
send "tap Start a New Run" "accept Do This Later" "tap Basic" "tap Continue" "tap Start" "wait 60" "texts"
await "[Pause]"
# What the first minute wrote reaches the disk; then the disk fails.
sync -f "$data"
trigger
recordings=$data/Documents/activity
send "wait 30" "expect The disk that holds $recordings is read-only." "absent out of space" \
  "shot read_only_disk_run.png" "tap OK" "wait 30" "tap Pause" "tap End Workout" "wait 5" \
  "expect Velora may not write its run database $database, as the disk that holds it is read-only," \
  "absent out of space" "shot read_only_disk_end.png" "tap OK" "expect This device's disk is read-only." \
  "absent out of space" "tap Done"
phone_end

# mount_repaired [OPTIONS]: the disk checked and mended, as after the failure.
mount_repaired() {
  umount "$data"
  e2fsck -fy "$disk" >/dev/null 2>&1 || [ $? -le 1 ] || fail "the disk could not be repaired"
  mount -o "loop$1" "$disk" "$data"
}
mount_repaired ,errors=remount-ro
drive --now 2012-05-01T13:00:00Z "$here/repaired.drive"
[ "$(sqlite3 "$database" "pragma integrity_check")" = ok ] || fail "the database is damaged"
[ "$(runs | grep -cxF "$before")" = 1 ] || fail "the first run changed: $(runs)"
# The first minute of the run reached the disk, and its totals are stored every ten seconds.
back=$(runs | grep -vxF "$before")
[ "$(awk -F'|' '$2 >= 50 && $2 <= 61 && $3 >= 150' <<<"$back" | wc -l)" = 1 ] ||
  fail "the run did not come back: $(runs)"
echo "came back: $back"

# The disk fails again, this time as the run begins, before what it wrote reached the disk: the journal has taken
# the recording's name, as the fsync of another file makes it, but not yet what the recording holds, and it takes
# nothing more by itself. At the next start the run is named as lost, and not offered to resume.
sync -f "$data"
mount -o remount,commit=600 "$data"
phone_start --now 2012-05-01T15:00:00Z
send "tap Start a New Run" "accept Do This Later" "tap Basic" "tap Continue" "tap Start" "texts"
await "[Pause]"
touch "$data/journal" && sync "$data/journal"
trigger
send "wait 60" "expect is read-only." "tap OK" "tap Pause" "tap End Workout" "wait 5" "expect is read-only," "tap OK" \
  "tap Done"
phone_end
mount_repaired ""
drive --now 2012-05-01T17:00:00Z "$here/lost.drive"
[ "$(runs | grep -vxF "$before")" = "$back" ] || fail "the runs changed: $(runs)"
