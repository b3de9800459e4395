#!/usr/bin/env bash
# no_gps.sh BIN_DIR: outdoor runs on the real clock against a location service that refuses, never answers the start,
# is not there, or falls silent. Each gets the alert that says what to do, once, and runs on without GPS; none hangs.
# A receiver that starts cold gets no more than the weak signal's alert while it looks for its satellites, and one that
# never finds them the alert that says what to do.
set -euo pipefail
bin=$(readlink -f "$1") here=$(dirname "$(readlink -f "$0")")
root=$here/../../..
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# One run: the stand-in's parameters, how long the alert may take, its title, and a command of the driver's before the
# run, if any.
run() {
  local name=$1 parameters=$2 patience=$3 title=$4 before=${5:-}
  "$root/tests/support/geoclue/with_geoclue" "$parameters" "$root/tools/with_standin" "$bin" - velora-drive \
    --real-clock --sensors real --data-dir "$scratch/$name" --lang en --locale en_US - \
    >"$scratch/$name.log" 2>&1 <<SCRIPT
tap Cancel
set kUDUserProfileAppeared true
set kUDCheersInstructionsShown true
$before
tap Start a New Run
accept Do This Later
tap Basic
tap Continue
wait $patience
expect $title
shot no_gps_$name.png
tap OK
tap Start
wait 20
absent $title
absent Weak GPS Signal
absent No GPS Positions
tap Pause
# Too short to keep.
tap Cancel Workout
expect Run Setup
SCRIPT
}

# A receiver's: with a height.
printf 't,lat,lon,alt\n0,52.09,5.12,4\n100,52.0927,5.1216,4\n' >"$scratch/trace.csv"
run refused '{"start": "deny"}' 5 "Location Not Allowed" &
run unanswered '{"start": "never"}' 35 "Location Not Allowed" &
run missing absent 5 "No Location Service" &
# The positions stop 5 s after the launch, and the service says nothing of it.
run silent "{\"trace\": \"$scratch/trace.csv\", \"silent_after\": 5}" 45 "No GPS Positions" &
# The first position comes 50 s after the launch, to a runner whose location an earlier launch found, and so whose
# run looks for the signal. Nothing but its weakness is told meanwhile.
run cold "{\"trace\": \"$scratch/trace.csv\", \"gaps\": [[0, 50]]}" 20 "Weak GPS Signal" "set kUDLocationEnabled true" &
# None ever comes.
run never "{\"trace\": \"$scratch/trace.csv\", \"gaps\": [[0, 1000]]}" 130 "No GPS Positions" &
failed=0
for _ in 1 2 3 4 5 6; do
  wait -n || failed=1
done
for name in refused unanswered missing silent cold never; do
  echo "== $name" && cat "$scratch/$name.log"
done
exit $failed
