#!/usr/bin/env bash
# window_placement.sh BIN_DIR: under a window manager the whole window, its title bar too, lies on the screen, and the
# title bar drags it.
set -euo pipefail
bin=$(readlink -f "$1")
if [ "${2:-}" != on-display ]; then
  # As tall as a laptop's screen: the window then takes nearly all of its height.
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$bin" on-display
fi
scratch=$(mktemp -d)
manager= program=
finish() {
  for process in $program $manager; do
    kill "$process" 2>/dev/null || true
  done
  # The program may still be writing its folder as it ends.
  for process in $program $manager; do
    wait "$process" 2>/dev/null || true
  done
  rm -rf "$scratch"
}
trap finish EXIT
fail() {
  echo "window_placement: $*" >&2
  exit 1
}

HOME=$scratch openbox --sm-disable >"$scratch/manager" 2>&1 &
manager=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "the window manager did not start: $(cat "$scratch/manager")"

export DBUS_SESSION_BUS_ADDRESS=unix:path=$scratch/no-bus DBUS_SYSTEM_BUS_ADDRESS=unix:path=$scratch/no-bus
"$bin/velora" --data-dir "$scratch/data" --sensors simulated >"$scratch/output" 2>&1 &
program=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Velora') || fail "no window: $(cat "$scratch/output")"

# The outermost window below the root: the window manager's frame, once it has taken the window in.
frame_of() {
  local id=$1 parent
  while parent=$(xwininfo -tree -id "$id" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p') &&
    ! xwininfo -tree -id "$id" | grep -q 'Parent window id: .*(the root window)'; do
    id=$parent
  done
  echo "$id"
}
# x y width height
geometry_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}
for _ in $(seq 50); do
  frame=$(frame_of "$window")
  [ "$frame" != "$window" ] && xprop -id "$window" _NET_FRAME_EXTENTS | grep -q '=' && break
  sleep 0.1
done
[ "$frame" != "$window" ] || fail "the window manager did not frame the window"
sleep 0.5
read -r x y width height < <(geometry_of "$frame")
read -r screen_width screen_height < <(xwininfo -root | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w, h}')
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le "$screen_width" ] && [ $((y + height)) -le "$screen_height" ] ||
  fail "the frame lies at $x,$y, $width x $height, on a screen of $screen_width x $screen_height"

# The middle of the title bar, above the window's own top.
read -r _ _ top _ < <(xprop -id "$window" _NET_FRAME_EXTENTS | tr -d ',' | awk '{print $3, $4, $5, $6}')
grab_x=$((x + width / 2)) grab_y=$((y + top / 2))
xdotool mousemove "$grab_x" "$grab_y" mousedown 1 sleep 0.2 mousemove $((grab_x - 40)) $((grab_y + 30)) sleep 0.2 \
  mousemove $((grab_x - 80)) $((grab_y + 60)) sleep 0.2 mouseup 1
# A busy machine may take a while to move it.
for _ in $(seq 50); do
  read -r moved_x moved_y _ _ < <(geometry_of "$frame")
  [ "$moved_x" -eq $((x - 80)) ] && [ "$moved_y" -eq $((y + 60)) ] && break
  sleep 0.1
done
[ "$moved_x" -eq $((x - 80)) ] && [ "$moved_y" -eq $((y + 60)) ] ||
  fail "dragging the title bar from $x,$y by -80,60 left the frame at $moved_x,$moved_y"
kill -0 "$program" || fail "the program ended: $(cat "$scratch/output")"
echo "window_placement: the frame lay at $x,$y, $width x $height, and its title bar dragged it"
