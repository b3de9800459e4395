#!/usr/bin/env bash
# installed_program.sh BUILD_DIR: installs the build, moves the installation elsewhere, and has the program there open a
# run that was killed, and resume it, which speaks through the sound module. On a display of its own: a click on a real
# window is the one way into the program itself.
set -euo pipefail
build=$(readlink -f "$1")
if [ "${2:-}" != on-display ]; then
  exec "$(dirname "$(readlink -f "$0")")/../support/on_own_display" 400x520 "$0" "$build" on-display
fi
. "$(dirname "$(readlink -f "$0")")/../../tools/processes.sh"
scratch=$(mktemp -d)
# Remembered as NUMBER:START, and signalled only while it is still that process.
program=
finish() {
  if [ -n "$program" ]; then
    signal_remembered TERM "$program"
    wait "${program%%:*}" || true
  fi
  rm -rf "$scratch"
}
trap finish EXIT
fail() {
  echo "installed_program: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$scratch/installed" >/dev/null
mv "$scratch/installed" "$scratch/moved"
moved=$scratch/moved
[ -x "$moved/bin/velora" ] || fail "no bin/velora"
for module in web_engine audio_backend network_backend; do
  [ -f "$moved/lib/velora/libvelora_$module.so" ] || fail "no lib/velora/libvelora_$module.so"
done
[ -z "$(find "$moved/bin" -name '*.so')" ] || fail "modules in bin/"
[ -d "$moved/share/velora" ] || fail "no share/velora"
[ -f "$moved/share/applications/velora.desktop" ] || fail "no desktop entry"
[ -f "$moved/share/icons/hicolor/scalable/apps/velora.svg" ] || fail "no icon"

# Out of reach of the machine's buses, sensors and music.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$scratch/no-bus DBUS_SYSTEM_BUS_ADDRESS=unix:path=$scratch/no-bus
mkdir "$scratch/music"
QT_QPA_PLATFORM=offscreen "$build/bin/velora-drive" --data-dir "$scratch/data" --lang en - >/dev/null <<'SCRIPT'
tap Cancel
set kUDCheersInstructionsShown true
tap Start a New Run
tap Do This Later
tap Basic
tap Continue
wait 5
tap Start
wait 60
kill
SCRIPT

"$moved/bin/velora" --data-dir "$scratch/data" --music-dir "$scratch/music" --sensors simulated --lang en --scale 1 \
  >"$scratch/output" 2>&1 &
program=$(remember $!)
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Velora') || fail "no window: $(cat "$scratch/output")"
playing() { still_there "$program" && grep -q libgstreamer "/proc/${program%%:*}/maps"; }
opened() { grep -q presentRunController "$scratch/data/Library/velora.log"; }
for _ in $(seq 600); do
  opened && break
  sleep 0.1
done
opened || fail "the killed run was not opened again"
playing && fail "a clip played before the run was resumed"
# The run screen slides in, under the alert that says there is no screen saver to keep the screen on, which Escape
# answers; Resume lies across the bottom of the window, in points.
sleep 1
xdotool key --window "$window" Escape
sleep 1
xdotool mousemove --window "$window" 160 424 click 1
for _ in $(seq 300); do
  playing && exit 0
  still_there "$program" || fail "the program ended: $(cat "$scratch/output")"
  sleep 0.1
done
fail "no clip played after Resume"
