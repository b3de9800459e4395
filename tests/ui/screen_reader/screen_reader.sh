#!/usr/bin/env bash
# screen_reader.sh BIN_DIR [late]: the application on a virtual display of its own, worked through the accessibility bus as a
# screen reader works it. Everything runs on a private session bus, with a home, data and runtime folder of its own.
set -euo pipefail
if ! command -v Xvfb >/dev/null; then
  echo "Skipped: Xvfb is not installed (tools/setup installs it from tools/packages.txt)."
  exit 0
fi
if [ -z "${SCREEN_READER_SCRATCH:-}" ]; then
  SCREEN_READER_SCRATCH=$(mktemp -d)
  export SCREEN_READER_SCRATCH
  trap 'rm -rf "$SCREEN_READER_SCRATCH"' EXIT
  # Before the bus, which starts the keyring and the registry with this environment.
  export HOME=$SCREEN_READER_SCRATCH/home XDG_RUNTIME_DIR=$SCREEN_READER_SCRATCH/runtime
  export XDG_CONFIG_HOME=$SCREEN_READER_SCRATCH/config XDG_DATA_HOME=$SCREEN_READER_SCRATCH/share
  export XDG_CACHE_HOME=$SCREEN_READER_SCRATCH/cache
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
  dbus-run-session -- "$0" "$@"
  exit
fi
bin=$(readlink -f "$1") here=$(dirname "$(readlink -f "$0")")
. "$here/../../../tools/processes.sh"
scratch=$SCREEN_READER_SCRATCH
# Each remembered as NUMBER:START, and signalled only while it is still that process.
processes=()
trap 'signal_remembered TERM "${processes[@]}"; wait 2>/dev/null || true' EXIT

# Xvfb writes the number of the display that it found free.
Xvfb -displayfd 3 -screen 0 640x800x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
processes+=("$(remember $!)")
for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || { cat "$scratch/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$scratch/display")

# The accessibility bus, whose registry it starts when the application first asks for it. With "late", it starts
# only once the application runs, as when a reader is turned on after the launch.
start_bus() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  processes+=("$(remember $!)")
}
late=${2:-}
[ "$late" = late ] || start_bus
# A runner far faster than any, due north at 40 m/s from the launch on, so that the run that the walk starts passes a
# kilometre within half a minute; the simulated runner gives the steps.
awk 'BEGIN { print "t,lat,lon,alt,hacc,vacc,speed,course"
             for (t = 0; t <= 900; t++) printf "%d,%.7f,8.5400000,400,5,8,40,0\n", t, 47.37 + 40 * t / 111320 }' \
  >"$scratch/fast.csv"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$bin/velora" --data-dir "$scratch/data" --sensors simulated \
  --gps "$scratch/fast.csv" --lang en --locale en_US >"$scratch/velora.log" 2>&1 &
processes+=("$(remember $!)")
if [ "$late" = late ]; then
  timeout 30 xdotool search --sync --onlyvisible --name Velora >/dev/null
  start_bus
fi
# A window that never had the keyboard is not the active one, and the application waits to present a screen until it is.
timeout 30 xdotool search --sync --onlyvisible --name Velora windowfocus --sync
status=0
timeout 150 /usr/bin/python3 "$here/walk_by_screen_reader.py" $late || status=$?
[ $status -eq 0 ] || { echo "The application said:" >&2; cat "$scratch/velora.log" >&2; }
exit $status
