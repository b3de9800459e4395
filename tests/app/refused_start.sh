#!/usr/bin/env bash
# refused_start.sh BIN_DIR: a start on another user's folder, on one that cannot be made, on one whose run database is
# a folder or may not be read, on one whose holder does not answer, as a driven one does not, or with a trace that is
# missing or bad, says why on standard error and, on a display, in a window, whose OK ends the program with status 2.
set -euo pipefail
bin=$(readlink -f "$1")
if [ "${2:-}" != on-display ]; then
  exec "$(dirname "$(readlink -f "$0")")/../support/on_own_display" 400x520 "$0" "$bin" on-display
fi
. "$(dirname "$(readlink -f "$0")")/../../tools/processes.sh"
scratch=$(mktemp -d)
# Each remembered as NUMBER:START, and signalled only while it is still that process.
holder= program=
finish() {
  signal_remembered TERM "$holder" "$program"
  rm -rf "$scratch"
}
trap finish EXIT
fail() {
  echo "refused_start: $*" >&2
  exit 1
}

# Another user's folder, whose Library only its owner may enter or in which nothing may be made, is refused in words
# that say so. Only root can make a folder of another user's, so root starts the program as nobody.
if [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$scratch"
  mkdir -p "$scratch/theirs/Documents" "$scratch/theirs/Library" "$scratch/theirs/Caches" "$scratch/bare"
  chmod 700 "$scratch/theirs/"*
  # A folder in which the program may make nothing is refused with why.
  mkdir "$scratch/shut"
  # So is a run database that is a folder, or that its user may not read.
  mkdir -p "$scratch/folder/Documents/merged_model.sqlite" "$scratch/unreadable/Documents"
  install -m 000 /dev/null "$scratch/unreadable/Documents/merged_model.sqlite"
  chown -R nobody:nogroup "$scratch/folder" "$scratch/unreadable"
  for folder in theirs bare shut/velora folder unreadable; do
    said="$scratch/$folder belongs to another user; choose another --data-dir"
    database="The run database $scratch/$folder/Documents/merged_model.sqlite cannot be opened"
    case $folder in
      shut/velora) said="cannot make the folder $scratch/$folder/Documents: permission denied" ;;
      folder) said="$database: it is a folder" ;;
      unreadable) said="$database: permission denied" ;;
    esac
    status=0
    env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=offscreen HOME="$scratch" \
      setpriv --reuid=nobody --regid=nogroup --clear-groups \
      "$bin/velora" --data-dir "$scratch/$folder" >"$scratch/output" 2>&1 || status=$?
    [ "$status" -eq 2 ] || fail "on $folder the status was $status: $(cat "$scratch/output")"
    grep -qF -e "$said" "$scratch/output" || fail "on $folder it said: $(cat "$scratch/output")"
  done
else
  echo "refused_start: skipping another user's folder, which only root can make"
fi

# Starts the program with ARGS..., which it must refuse with TEXT on standard error and in a window, whose OK is
# tried below.
expect_refusal() {
  local text=$1
  shift
  "$bin/velora" --data-dir "$scratch/other" --scale 1 "$@" >"$scratch/output" 2>&1 &
  program=$(remember $!)
  timeout 60 xdotool search --sync --onlyvisible --name '^Velora$' >/dev/null || fail "$*: no window: $(cat "$scratch/output")"
  grep -qF -e "$text" "$scratch/output" || fail "$*: standard error said: $(cat "$scratch/output")"
  signal_remembered TERM "$program"
  wait "${program%%:*}" || true
  program=
}
# A trace that is not there is told as one that cannot be read is.
printf 't,lat\n0,1\n' >"$scratch/bad.csv"
expect_refusal "--gps takes a readable file, not \"$scratch/missing.gpx\"" --gps "$scratch/missing.gpx"
expect_refusal "$scratch/bad.csv:1: the header names no column \"lon\"" --gps "$scratch/bad.csv"
# Times from before the start, which a replay would never reach, are refused as bad files are.
printf 't,x,y,z\n-100,0,0,9.8\n0,0,0,9.8\n' >"$scratch/early.csv"
expect_refusal "$scratch/early.csv:2: the time is before the start" --accel "$scratch/early.csv"

mkdir -p "$scratch/data/Library"
flock --no-fork "$scratch/data/Library/instance.lock" sleep 600 >/dev/null 2>&1 &
holder=$(remember $!)
export DBUS_SESSION_BUS_ADDRESS=unix:path=$scratch/no-bus DBUS_SYSTEM_BUS_ADDRESS=unix:path=$scratch/no-bus
"$bin/velora" --data-dir "$scratch/data" --scale 1 >"$scratch/output" 2>&1 &
program=$(remember $!)
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Velora$') || fail "no window: $(cat "$scratch/output")"
grep -q "already running on $scratch/data" "$scratch/output" || fail "nothing on standard error"
still_there "$program" || fail "the window went at once"
# Once the alert has come up, OK lies across its foot, under the middle of the window, in points.
sleep 1
xdotool mousemove --window "$window" 160 297 click 1
status=0
# Watched by its start too: once it has ended, its number may be another's.
for _ in $(seq 300); do
  still_there "$program" || break
  sleep 0.1
done
! still_there "$program" || fail "OK did not end the program"
wait "${program%%:*}" || status=$?
[ "$status" -eq 2 ] || fail "the status was $status"
