#!/usr/bin/env bash
# window_placement.sh BIN_DIR: under a window manager the whole window, its title bar too, lies on the screen, and the
# title bar drags it.
set -euo pipefail
bin=$(readlink -f "$1")
# On a loaded machine the display has once stopped answering the X tools, a fault of the bench rather than of the
# window: such an attempt is made once more, on a display of its own, and only a second one fails.
readonly no_answer=75
if [ "${2:-}" != attempt ]; then
  for try in 1 2; do
    status=0
    "$0" "$bin" attempt || status=$?
    ((status == no_answer)) || exit "$status"
    ((try == 2)) || echo "window_placement: trying once more" >&2
  done
  exit 1
fi
scratch=$(mktemp -d)
display='' manager='' program=''
finish() {
  for process in $program $manager $display; do
    kill "$process" 2>/dev/null || true
  done
  # The program may still be writing its folder as it ends.
  for process in $program $manager $display; do
    wait "$process" 2>/dev/null || true
  done
  rm -rf "$scratch"
}
trap finish EXIT
fail() {
  echo "window_placement: $*" >&2
  exit 1
}
# A server that stops answering, as one held by a stuck grab, ends the attempt rather than hold up the whole run.
ask_x() {
  local status=0
  timeout 20 "$@" || status=$?
  if ((status == 124)); then
    echo "window_placement: $1 got no answer from the display" >&2
    kill -s TERM $$
  fi
  return "$status"
}
trap 'exit $no_answer' TERM

# Xvfb takes a free display itself and writes its number: a display found free by looking first may be taken meanwhile
# by another test, of this tree or of another. As tall as a laptop's screen: the window then takes nearly all of it.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
display=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
DISPLAY=:$(cat "$scratch/display")
export DISPLAY

HOME=$scratch openbox --sm-disable >"$scratch/manager" 2>&1 &
manager=$!
for _ in $(seq 100); do
  ask_x xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
ask_x xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' ||
  fail "the window manager did not start: $(cat "$scratch/manager") (the display: $(cat "$scratch/xvfb.log"))"

export DBUS_SESSION_BUS_ADDRESS=unix:path=$scratch/no-bus DBUS_SYSTEM_BUS_ADDRESS=unix:path=$scratch/no-bus
"$bin/velora" --data-dir "$scratch/data" --sensors simulated >"$scratch/output" 2>&1 &
program=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Velora') || fail "no window: $(cat "$scratch/output")"

# The outermost window below the root: the window manager's frame, once it has taken the window in.
frame_of() {
  local id=$1 parent
  while parent=$(ask_x xwininfo -tree -id "$id" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p') &&
    ! ask_x xwininfo -tree -id "$id" | grep -q 'Parent window id: .*(the root window)'; do
    id=$parent
  done
  echo "$id"
}
# x y width height
geometry_of() {
  ask_x xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}
for _ in $(seq 100); do
  frame=$(frame_of "$window")
  [ "$frame" != "$window" ] && ask_x xprop -id "$window" _NET_FRAME_EXTENTS | grep -q '=' && break
  sleep 0.1
done
[ "$frame" != "$window" ] || fail "the window manager did not frame the window"
read -r screen_width screen_height < <(ask_x xwininfo -root | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w, h}')
# The program may size its window once more after the manager placed it: the place counts once it holds still.
placed=$(geometry_of "$frame")
for _ in $(seq 50); do
  sleep 0.2
  now=$(geometry_of "$frame")
  [ "$now" = "$placed" ] && break
  placed=$now
done
read -r x y width height <<<"$placed"
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le "$screen_width" ] && [ $((y + height)) -le "$screen_height" ] ||
  fail "the frame lies at $x,$y, $width x $height, on a screen of $screen_width x $screen_height"

# The middle of the title bar, above the window's own top. The drag keeps the frame inside the screen, whose edges
# the manager makes the frame stick to.
read -r _ _ top _ < <(ask_x xprop -id "$window" _NET_FRAME_EXTENTS | tr -d ',' | awk '{print $3, $4, $5, $6}')
room=$((screen_height - y - height))
[ "$room" -ge 2 ] || fail "the frame at $x,$y, $width x $height leaves no room below it to be dragged"
dx=-80 dy=$((room / 2 < 20 ? room / 2 : 20))
grab_x=$((x + width / 2)) grab_y=$((y + top / 2))
ask_x xdotool mousemove "$grab_x" "$grab_y" mousedown 1 sleep 0.2 mousemove $((grab_x + dx / 2)) $((grab_y + dy / 2)) \
  sleep 0.2 mousemove $((grab_x + dx)) $((grab_y + dy)) sleep 0.2 mouseup 1
# A busy machine may take a while to move it.
for _ in $(seq 100); do
  read -r moved_x moved_y _ _ < <(geometry_of "$frame")
  [ "$moved_x" -eq $((x + dx)) ] && [ "$moved_y" -eq $((y + dy)) ] && break
  sleep 0.1
done
[ "$moved_x" -eq $((x + dx)) ] && [ "$moved_y" -eq $((y + dy)) ] ||
  fail "dragging the title bar from $x,$y by $dx,$dy left the frame at $moved_x,$moved_y"
kill -0 "$program" || fail "the program ended: $(cat "$scratch/output")"
echo "window_placement: the frame lay at $x,$y, $width x $height, and its title bar dragged it"
