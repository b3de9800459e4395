#!/usr/bin/env bash
# hung.sh BIN_DIR: outdoor runs on the real clock whose location service is stopped before the launch and stays so for
# 45 s, past the bus's 25 s, while it holds its name. Each run says that the service does not answer, not that it is
# not running. One service then goes on, and the run has its positions, and the launch's next run shows the GPS mark
# and the map from the start; the other is killed while still hung, and its run tells the silence as it would of a
# service that goes away mid-run.
set -euo pipefail
bin=$(readlink -f "$1") here=$(dirname "$(readlink -f "$0")")
root=$here/../../..
. "$here/common.sh"
hang=45

# Inside with_geoclue: the run whose service, stopped now, is sent END (CONT or KILL) after the hang.
if [ "${2:-}" = --inside ]; then
  name=$3 end=$4 scratch=$5
  service=$(service_pid)
  service=$(remember "$service")
  kill -STOP "${service%%:*}"
  (sleep $hang && touch "$scratch/$name.ended" && signal_remembered "$end" "$service") &
  ender=$(remember $!)
  # By then the ender may be over, and the service killed by it.
  trap 'signal_remembered CONT "$service"; signal_remembered TERM "$ender"' EXIT
  if [ "$end" = CONT ]; then
    after="wait 30
absent No GPS Positions
absent No Location Service
tap Pause
tap End Workout
expect Your Run on
tap Done
tap Start a New Run
accept Do This Later
tap Basic
tap Continue
tap Start
# Searched for, and found at once.
wait 8
expect VIEW MAP
tap Pause
tap End Workout
expect Your Run on
tap Done"
  else
    # Killed 45 s after it stopped, and told as silent half a minute later.
    after="wait 50
expect No GPS Positions
shot hung_gone.png
tap OK
tap Pause
tap Cancel Workout
expect Run Setup"
  fi
  status=0
  "$root/tools/with_standin" "$bin" - velora-drive --real-clock --sensors real --data-dir "$scratch/$name" --lang en \
    --locale en_US - <<SCRIPT || status=$?
tap Cancel
set kUDUserProfileAppeared true
set kUDCheersInstructionsShown true
tap Start a New Run
accept Do This Later
tap Basic
tap Continue
tap Start
# The bus gives up on the question 25 s after the run screen asks it.
wait 32
expect Location Service Not Answering
absent No Location Service
shot hung_$name.png
tap OK
$after
SCRIPT
  # A stopped process ends only by SIGKILL, or by SIGCONT and another signal: one gone before its time was ended from
  # outside this run, which then met no service at all. Said, so that the failure is not taken for the phone's.
  if ((status)) && [ ! -e "$scratch/$name.ended" ] && ! still_there "$service"; then
    echo "The stopped stand-in was ended from outside this run before its hang was over."
  fi
  exit $status
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf 't,lat,lon,alt\n0,52.09,5.12,4\n100,52.0927,5.1216,4\n' >"$scratch/trace.csv"
run() {
  "$root/tests/support/geoclue/with_geoclue" "{\"trace\": \"$scratch/trace.csv\", \"accuracy\": 0}" "$0" "$bin" \
    --inside "$@" "$scratch" >"$scratch/$1.log" 2>&1
}
run answering CONT &
answering=$!
run gone KILL &
gone=$!
failed=0
wait $answering || failed=1
wait $gone || failed=1
for name in answering gone; do
  echo "== $name" && cat "$scratch/$name.log"
done
[ $failed = 0 ] || exit 1
# The first run's, which went on through the hang.
recorded=$(recorded_distance "$scratch/answering")
recorded=${recorded%% *}
echo "the run whose service went on kept $recorded m"
# About 20 s of positions at 3 m/s after the hang.
awk -v a="${recorded:-0}" 'BEGIN { exit !(a > 20) }' || fail "the run whose service went on kept ${recorded:-no} distance"
