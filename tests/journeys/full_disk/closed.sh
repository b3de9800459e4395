#!/usr/bin/env bash
# closed.sh BIN_DIR: runs that end while the data folder's file system is full, after which the phone is killed before
# there is room: right after the end, after the first try to store it, and at a start that found no room either. Each
# run comes back ended, with all that its recording holds, once there is room, and the runner is told so; none comes
# back to be resumed, and the service gets each once.
set -euo pipefail
# shellcheck source=tests/journeys/line_by_line.sh
source "$(dirname "$(readlink -f "$0")")/../line_by_line.sh"
database=$data/Documents/merged_model.sqlite
runs() { sqlite3 "$database" "select recordingID, duration, distance from Workout where duration > 0"; }
fill() { dd if=/dev/zero of="$data/filler" bs=1M 2>/dev/null || true; }
# The disk fills 4 s into a run of 25 s, which the runner then ends.
short_run_on_full_disk() {
  send "tap Start a New Run" "accept Do This Later" "tap Basic" "tap Continue" "tap Start" "wait 4" "texts"
  await "[Pause]"
  fill
  send "wait 20" "expect out of space" "tap OK" "tap Pause" "tap End Workout" "wait 5" "expect not saved yet" \
    "tap OK" "expect 00:25" "tap Done"
}

drive --now 2012-05-01T09:00:00Z "$here/before.drive"
before=$(runs)

phone_start --now 2012-05-01T11:00:00Z
short_run_on_full_disk
# Killed at once, and again after the first try of the next start; each start still finds no room, and says so.
send "kill" "expect not saved yet" "absent Resume" "shot full_disk_closed.png" "tap OK" "wait 15" \
  "kill" "expect not saved yet" "absent Resume" "tap OK" "texts"
await "[History]"
rm "$data/filler"
# Killed once more before a try could find the room: the next start stores the run.
send "kill" "expect has been saved from its recording" "absent Resume" "shot full_disk_closed_back.png" "tap OK" \
  "tap History" "expect 0.08 km" "tap Home" "texts"
await "[Settings]"
# A start that finds no room, and is kept open until there is.
short_run_on_full_disk
send "kill" "expect not saved yet" "tap OK" "texts"
await "[History]"
rm "$data/filler"
send "wait 30" "expect has been saved" "absent from its recording" "tap OK" "wait 30"
phone_end

[ "$(sqlite3 "$database" "pragma integrity_check")" = ok ] || fail "the database is damaged"
[ "$(runs | grep -cxF "$before")" = 1 ] || fail "the first run changed: $(runs)"
# Each as long as the summary showed, 25 s and some 80 m; a run that had come back to be resumed would have none.
ended=$(runs | grep -vxF "$before")
[ "$(awk -F'|' '$2 >= 24 && $2 < 27 && $3 >= 60' <<<"$ended" | wc -l)" = 2 ] ||
  fail "the two runs did not come back whole: $ended"
[ "$(sqlite3 "$database" "select count(*) from Workout")" = 3 ] || fail "the phone has other runs: $(runs)"
echo "came back: $(tr '\n' ' ' <<<"$ended")"
service=$scratch/state/account/runs.plist
keys=$(grep -A1 '<key>uploadKey</key>' "$service" | grep '<string>' | sort)
[ "$(wc -l <<<"$keys")" = 3 ] && [ -z "$(uniq -d <<<"$keys")" ] || fail "the service has these runs: $keys"
