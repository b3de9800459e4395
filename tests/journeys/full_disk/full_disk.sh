#!/usr/bin/env bash
# full_disk.sh BIN_DIR: the data folder's file system fills in the middle of a run. The runner is told at once, and
# what was stored before (the earlier run, the database, the settings) comes through whole. The run ends while the disk
# is still full, and the runner hears that it is not saved yet; once space is freed, with the phone still open, it is
# stored once as finished and whole, and the service gets it once.
set -euo pipefail
# shellcheck source=tests/journeys/line_by_line.sh
source "$(dirname "$(readlink -f "$0")")/../line_by_line.sh"
database=$data/Documents/merged_model.sqlite
runs() { sqlite3 "$database" "select recordingID, duration, distance from Workout where duration > 0"; }

drive --now 2012-05-01T09:00:00Z "$here/before.drive"
before=$(runs)
[ -n "$before" ] || fail "the first run was not kept"

# The disk fills, and is freed, between two lines.
phone_start --now 2012-05-01T11:00:00Z
send "tap Start a New Run" "accept Do This Later" "tap Basic" "tap Continue" "tap Start" "wait 60" "texts"
await "[Pause]"
dd if=/dev/zero of="$data/filler" bs=1M 2>/dev/null || true
send "wait 30" "expect out of space" "shot full_disk.png" "tap OK" "wait 30" "absent out of space" "tap Pause" \
  "tap End Workout" "wait 5" "expect not saved yet" "shot full_disk_end.png" "tap OK" "texts"
await "[Done]"
rm "$data/filler"
send "wait 30" "expect has been saved" "tap OK" "tap Done" "expect YOUR TOTAL KILOMETERS"
phone_end

[ "$(sqlite3 "$database" "pragma integrity_check")" = ok ] || fail "the database is damaged"
[ "$(runs | grep -cxF "$before")" = 1 ] || fail "the first run changed: $(runs)"
# The disk filled a minute into the run, which ended after two minutes and some 400 m.
[ "$(runs | grep -vxF "$before" | awk -F'|' '$2 >= 120 && $3 >= 300' | wc -l)" = 1 ] ||
  fail "the second run was not kept whole, once: $(runs)"
drive --now 2012-05-01T13:00:00Z "$here/after.drive"
kept=$(runs)
[ "$(wc -l <<<"$kept")" = 2 ] || fail "the phone has other runs now: $kept"
# The service has each run once, as long as the phone has it.
service=$scratch/state/account/runs.plist
keys=$(grep -A1 '<key>uploadKey</key>' "$service" | grep '<string>' | sort)
[ "$(wc -l <<<"$keys")" = 2 ] && [ -z "$(uniq -d <<<"$keys")" ] || fail "the service has these runs: $keys"
sent=$(grep -A1 '<key>distance</key>' "$service" | sed -n 's|.*<real>\(.*\)</real>.*|\1|p' | xargs printf '%.1f\n')
[ "$(sort <<<"$sent")" = "$(cut -d'|' -f3 <<<"$kept" | xargs printf '%.1f\n' | sort)" ] ||
  fail "the service has runs of $sent m, the phone of $kept"
