#!/usr/bin/env bash
# refused_start.sh BIN_DIR: a start on a folder whose holder does not answer, as a driven one does not, says why on
# standard error and, on a display, in a window, whose OK ends the program with status 2.
set -euo pipefail
bin=$(readlink -f "$1")
if [ "${2:-}" != on-display ]; then
  exec xvfb-run -a -s "-screen 0 400x520x24" "$0" "$bin" on-display
fi
scratch=$(mktemp -d)
holder= program=
finish() {
  for process in $holder $program; do
    kill "$process" 2>/dev/null || true
  done
  rm -rf "$scratch"
}
trap finish EXIT
fail() {
  echo "refused_start: $*" >&2
  exit 1
}

mkdir -p "$scratch/data/Library"
flock --no-fork "$scratch/data/Library/instance.lock" sleep 600 >/dev/null 2>&1 &
holder=$!
export DBUS_SESSION_BUS_ADDRESS=unix:path=$scratch/no-bus DBUS_SYSTEM_BUS_ADDRESS=unix:path=$scratch/no-bus
"$bin/velora" --data-dir "$scratch/data" --scale 1 >"$scratch/output" 2>&1 &
program=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Velora$') || fail "no window: $(cat "$scratch/output")"
grep -q "already running on $scratch/data" "$scratch/output" || fail "nothing on standard error"
kill -0 "$program" || fail "the window went at once"
# Once the alert has come up, OK lies across its foot, under the middle of the window, in points.
sleep 1
xdotool mousemove --window "$window" 160 297 click 1
status=0
timeout 30 tail --pid="$program" -f /dev/null || fail "OK did not end the program"
wait "$program" || status=$?
[ "$status" -eq 2 ] || fail "the status was $status"
