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

# One run: the stand-in's parameters, how long the alert may take, its title, a command of the driver's before the run,
# if any, and a function that drives the run screen first, if any: it prints the driver's commands, and is given the
# run's name.
run() {
  local name=$1 parameters=$2 patience=$3 title=$4 before=${5:-} first=${6:-}
  # Given as the driver goes, which reads a line at a time.
  {
    cat <<SCRIPT
tap Cancel
set kUDUserProfileAppeared true
set kUDCheersInstructionsShown true
$before
tap Start a New Run
accept Do This Later
tap Basic
tap Continue
SCRIPT
    if [ -n "$first" ]; then
      "$first" "$name"
    fi
    cat <<SCRIPT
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
  } | "$root/tests/support/geoclue/with_geoclue" "$parameters" "$root/tools/with_standin" "$bin" - velora-drive \
    --real-clock --sensors real --data-dir "$scratch/$name" --lang en --locale en_US - >"$scratch/$name.log" 2>&1
}

# Has the driver look at the run screen a second at a time until it has stopped looking for the signal, and only then
# has the service fall silent. Silenced at a fixed moment after the launch, which a busy machine takes long to reach,
# the screen that had no usable signal for its first 15 s would rightly say first that it is weak. A streaming receiver
# gives it one within a few positions; on a machine so busy that its positions come too unevenly for that, the screen
# says so all the same, which is answered here, before the silence that this run is about.
find_signal_then_silence() {
  local name=$1 log=$scratch/$1.log look seen screen=
  for look in $(seq 30); do
    # The log is made as the driver starts, beside this.
    seen=$(stat -c %s "$log" 2>/dev/null || echo 0)
    printf 'wait 1\ntexts\nshot %s\n' "$scratch/$name.look$look.png"
    for _ in $(seq 300); do
      [ -f "$scratch/$name.look$look.png" ] && break
      sleep 0.1
    done
    # A driver that has ended takes no more.
    [ -f "$scratch/$name.look$look.png" ] || return 0
    screen=$(tail -c +$((seen + 1)) "$log")
    [[ $screen == *FINDING* ]] || break
  done
  if [[ $screen == *"Weak GPS Signal"* ]]; then
    echo "$name: the run screen had no usable signal in its first 15 s, and said so" >&2
    echo "tap OK"
  fi
  printf 'absent FINDING\nabsent Weak GPS Signal\n'
  touch "$scratch/quiet"
}

# A receiver's: with a height.
printf 't,lat,lon,alt\n0,52.09,5.12,4\n100,52.0927,5.1216,4\n' >"$scratch/trace.csv"
run refused '{"start": "deny"}' 5 "Location Not Allowed" &
run unanswered '{"start": "never"}' 35 "Location Not Allowed" &
run missing absent 5 "No Location Service" &
# The positions stop once the run screen has found the signal, and the service says nothing of it.
run silent "{\"trace\": \"$scratch/trace.csv\", \"silent_once\": \"$scratch/quiet\"}" 45 "No GPS Positions" "" \
  find_signal_then_silence &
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
