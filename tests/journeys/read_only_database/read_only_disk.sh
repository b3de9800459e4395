#!/usr/bin/env bash
# read_only_disk.sh BIN_DIR: the data folder's disk turns read-only in the middle of a run, as ext4 does after an I/O
# error (errors=remount-ro), which only a write finds out. The run, its end and the upload that cannot be made ready
# say that the disk is read-only, not that it is full. Closed, the disk repaired and Velora started again, the run
# comes back as far as it reached the disk, to be ended, and the earlier run is whole. A run whose figures reached the
# disk before it failed, but not its steps, is taken up with a word of its gaps, and one of which nothing reached it is
# named at the next start, as is a run that had ended when the disk failed, whose records did not reach it, or only
# its steps and not its route. Needs root, a loop device and ext4; skipped otherwise.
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
. "$here/../../../tools/processes.sh"
exec {lines}< <(exec "$bin/velora-standin" --driven --port 0 --state "$scratch/state")
standin=$(remember $!)
trap 'signal_remembered TERM "$standin"; umount "$data" 2>/dev/null; rm -rf "$scratch"' EXIT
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

# The disk checked and mended, as after the failure, and ready to fail again.
mount_repaired() {
  umount "$data"
  e2fsck -fy "$disk" >/dev/null 2>&1 || [ $? -le 1 ] || fail "the disk could not be repaired"
  mount -o loop,errors=remount-ro "$disk" "$data"
}
mount_repaired
drive --now 2012-05-01T13:00:00Z "$here/repaired.drive"
[ "$(sqlite3 "$database" "pragma integrity_check")" = ok ] || fail "the database is damaged"
[ "$(runs | grep -cxF "$before")" = 1 ] || fail "the first run changed: $(runs)"
# The first minute of the run reached the disk, and its totals are stored every ten seconds.
back=$(runs | grep -vxF "$before")
[ "$(awk -F'|' '$2 >= 50 && $2 <= 61 && $3 >= 150' <<<"$back" | wc -l)" = 1 ] ||
  fail "the run did not come back: $(runs)"
echo "came back: $back"

# fail_during_run AT RUN_SECONDS: a run under way when the disk fails, that is then ended and Velora closed. Until
# then the journal takes only what an fsync of another file makes it take, and so it has what the run wrote before
# that fsync, except what the kernel had not yet written out: the steps, which are appended as they come.
fail_during_run() {
  sync -f "$data"
  mount -o remount,commit=600 "$data"
  phone_start --now "$1"
  send "tap Start a New Run" "accept Do This Later" "tap Basic" "tap Continue" "tap Start" "wait $2" "texts"
  await "[Pause]"
  touch "$data/journal" && sync "$data/journal"
  trigger
  send "wait 30" "expect is read-only." "tap OK" "tap Pause" "tap End Workout" "wait 5" "expect is read-only," \
    "tap OK" "tap Done"
  phone_end
  mount_repaired
}

# A minute into the run: it comes back from its totals, though without its steps, and the runner is told.
fail_during_run 2012-05-01T15:00:00Z 60
drive --now 2012-05-01T16:00:00Z "$here/gaps.drive"
back=$(runs | grep -vxF "$before")
[ "$(wc -l <<<"$back")" = 2 ] || fail "the run with gaps was not kept: $(runs)"

# As the run begins: the journal has the recording's name and the run's row, but not what the recording holds. At the
# next start the run is named as lost, and not offered to resume.
fail_during_run 2012-05-01T17:00:00Z 0
drive --now 2012-05-01T18:00:00Z "$here/lost.drive"
[ "$(runs | grep -vxF "$before")" = "$back" ] || fail "the runs changed: $(runs)"
echo "kept: $(tr '\n' ' ' <<<"$back")"

# fail_after_run AT [KIND...]: a run ended in good order, after which the disk fails before the kernel wrote out its
# records but the named kinds (st for the steps), though its row and its totals, which are synced, reached it.
fail_after_run() {
  local at=$1 kind
  shift
  sync -f "$data"
  mount -o remount,commit=600 "$data"
  phone_start --now "$at"
  send "tap Start a New Run" "accept Do This Later" "tap Basic" "tap Continue" "tap Start" "wait 60" "tap Pause" \
    "tap End Workout" "wait 5" "accept Not Now" "tap Done" "texts"
  await "[Start a New Run]"
  recording=$(sqlite3 "$database" "select recordingID from Workout order by recordingID desc limit 1")
  for kind in "$@"; do
    sync "$recordings/ar/$kind/$recording"
  done
  steps=$(size st) route=$(size lo)
  touch "$data/journal" && sync "$data/journal"
  trigger
  send "wait 30"
  phone_end
  mount_repaired
}
size() { stat -c %s "$recordings/ar/$1/$recording"; }

# Such a run is named at the next start with what was lost, and only then.
fail_after_run 2012-05-01T19:00:00Z
[ "$(runs | grep -vxF "$before" | grep -vxF "$back" | awk -F'|' '$2 >= 59 && $2 <= 62' | wc -l)" = 1 ] ||
  fail "the run ended before the disk failed was not kept: $(runs)"
drive --now 2012-05-01T20:00:00Z "$here/ended.drive"

# With its steps written out but not its route, which an outdoor run keeps beside them, it is named with gaps.
fail_after_run 2012-05-01T21:00:00Z st
if [ "$(size st)" != "$steps" ] || [ "$(size lo)" -ge "$route" ]; then
  fail "the disk did not keep the steps without the route: $steps, $route bytes before, $(size st), $(size lo) after"
fi
drive --now 2012-05-01T22:00:00Z "$here/route_lost.drive"
