#!/usr/bin/env bash
# restarted.sh BIN_DIR: the outdoor run of outdoors.sh, whose location service is killed a minute after the launch, as
# in a crash or an upgrade, and started again five seconds later, going on with the trace where the runner then is.
# The run tells nothing of the gap, takes positions again, and keeps the distance of the trace but for the gap's.
set -euo pipefail
bin=$(readlink -f "$1") here=$(dirname "$(readlink -f "$0")")
root=$here/../../..
trace=$here/outdoors.csv
. "$here/common.sh"

kill_after=60 gap=5

# On the bus of with_geoclue: kills the service that owns the name and starts another in its place, which ends with
# this script.
restart_service() {
  sleep $kill_after
  kill -KILL "$(service_pid)"
  sleep $gap
  exec /usr/bin/python3 -m dbusmock --template "$root/tests/support/geoclue/geoclue_standin.py" -l /dev/null \
    -p "{\"trace\": \"$scratch/after.csv\", \"accuracy\": 0}"
}

if [ "${2:-}" = --inside ]; then
  scratch=$3
  restart_service &
  service=$(remember $!)
  trap 'signal_remembered TERM "$service"' EXIT
  "$root/tools/with_standin" "$bin" - velora-drive --real-clock --sensors real --data-dir "$scratch/data" --lang en \
    --locale en_US - <<'SCRIPT'
tap Cancel
set kUDUserProfileAppeared true
set kUDCheersInstructionsShown true
tap Start a New Run
accept Do This Later
tap Basic
tap Continue
tap Start
# Past the gap and the half minute of silence after it.
wait 110
absent No GPS Positions
absent No Location Service
wait 40
tap Pause
tap End Workout
expect Your Run on
tap Done
SCRIPT
  exit
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The trace begins at the launch, about a second after the bus; the second service's at its first start, about a
# second after its own.
from=$((kill_after + gap))
awk -F, -v from=$((from - 1)) 'BEGIN { OFS = "," } NR == 1 { print; next } $1 >= from { $1 -= from; print }' \
  "$trace" >"$scratch/after.csv"
"$root/tests/support/geoclue/with_geoclue" "{\"trace\": \"$trace\", \"accuracy\": 0}" "$0" "$bin" --inside "$scratch"

recorded=$(recorded_distance "$scratch/data")
expected=$(replayed_distance --gps "$trace")
echo "recorded $recorded m, the trace alone $expected m"
# The gap takes 5 s of the 120 s of running; without positions after it the run would keep a third of the way.
awk -v a="$recorded" -v b="$expected" 'BEGIN { exit !(a >= 0.9 * b && a <= 1.02 * b) }' ||
  fail "the run kept $recorded m, not most of $expected m"
