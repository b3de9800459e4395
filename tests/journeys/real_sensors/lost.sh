#!/usr/bin/env bash
# lost.sh BIN_DIR: indoor runs on the real clock whose accelerometer the kernel takes away and gives back under another
# number, one read through a buffer whose node never wakes its reader again, as the kernel's does not, and one whose
# raw counts are polled on a thread of their own, as while another program holds the buffer. Each run says once that
# this indoor run measures nothing, and opens the device again when it comes back, taking the alert away.
set -euo pipefail
bin=$(readlink -f "$1") here=$(dirname "$(readlink -f "$0")")
root=$here/../../..
. "$here/common.sh"
scratch=$(mktemp -d)
holder=
trap 'signal_remembered TERM "$holder"; rm -rf "$scratch"' EXIT

# The phone lies still, face up.
printf 't,x,y,z\n0,0,0,9.81\n' >"$scratch/still.csv"

# Waits for the driver, remembered as NUMBER:START, to take the screenshot FILE, which marks how far its script has come,
# or to end: reached FILE NUMBER:START.
reached() {
  for _ in $(seq 600); do
    if [ -f "$1" ] || ! still_there "$2"; then
      return
    fi
    sleep 0.1
  done
}

# Sends the driver the commands on standard input, then waits until it has taken the screenshot FILE that marks
# their end, or has ended: drive_to FILE. Uses the run's own script and driving.
drive_to() {
  {
    cat
    echo "shot $1"
  } >&"$script"
  reached "$1" "$driving"
}

# One run: its name, and how its tree is read.
run() {
  local name=$1 how=$2 tree log
  tree=$("$bin/velora-iio-tree" "$scratch/still.csv" "$scratch/$name/iio")
  if [ "$how" = polled ]; then
    echo 1 >"$tree/iio:device0/buffer/enable"
  fi
  mkfifo "$scratch/$name/script"
  "$root/tests/support/geoclue/with_geoclue" absent "$root/tools/with_standin" "$bin" - velora-drive --real-clock \
    --sensors real --iio-dir "$tree" --data-dir "$scratch/$name/data" --lang en --locale en_US \
    "$scratch/$name/script" >"$scratch/$name.log" 2>&1 &
  local drive=$! driving
  driving=$(remember $drive)
  exec {script}>"$scratch/$name/script"
  drive_to "$scratch/$name/running.png" <<SCRIPT
tap Cancel
set kUDUserProfileAppeared true
set kUDCheersInstructionsShown true
set kUDIndoorAlertShown true
tap Start a New Run
accept Do This Later
tap Basic
tap Location
tap Indoors
tap Continue
tap Start
wait 3
SCRIPT
  mv "$tree/iio:device0" "$scratch/$name/away"
  drive_to "$scratch/$name/told.png" <<SCRIPT
wait 5
expect this indoor run measures nothing until it reads again
shot lost_$name.png
wait 1
SCRIPT
  mv "$scratch/$name/away" "$tree/iio:device1"
  # Counting again, the run needs no answer to the alert before it can be paused.
  cat >&$script <<SCRIPT
wait 4
absent Accelerometer
shot back_$name.png
tap Pause
tap Cancel Workout
expect Run Setup
SCRIPT
  exec {script}>&-
  wait "$drive" || { cat "$scratch/$name.log"; fail "the $name run failed"; }
  log=$(find "$scratch/$name/data" -name velora.log)
  grep -q "The accelerometer is back, at $tree/iio:device1" "$log" ||
    { cat "$log"; fail "the $name run did not open the device again"; }
  echo "the $name run told its loss once and opened the device again"
}

# The node's writer stays and sends nothing, as the kernel's node of a device that it took away.
node=$scratch/buffered/iio/dev/iio:device0
/usr/bin/python3 - "$node" <<'PYTHON' &
import errno, os, sys, time
while True:
    try:
        os.open(sys.argv[1], os.O_WRONLY | os.O_NONBLOCK)
        break
    except OSError as error:
        if error.errno not in (errno.ENXIO, errno.ENOENT):
            raise
        time.sleep(0.05)
time.sleep(600)
PYTHON
holder=$(remember $!)
run buffered buffered &
buffered=$!
run polled polled &
polled=$!
failed=0
wait "$buffered" || failed=1
wait "$polled" || failed=1
exit $failed
