#!/usr/bin/env bash
# window_placement.sh BIN_DIR: under a window manager the whole window, its title bar too, lies on the screen, and the
# title bar drags it.
set -euo pipefail
bin=$(readlink -f "$1")
. "$(dirname "$(readlink -f "$0")")/../../tools/processes.sh"
scratch=$(mktemp -d)
# Each remembered as NUMBER:START, and signalled only while it is still that process.
display='' manager='' program=''
finish() {
  signal_remembered TERM "$program" "$manager" "$display"
  # A stopped one acts on its TERM once it goes on.
  signal_remembered CONT "$program" "$manager" "$display"
  # The program may still be writing its folder as it ends.
  for process in $program $manager $display; do
    wait "${process%%:*}" 2>/dev/null || true
  done
  rm -rf "$scratch"
}
trap finish EXIT
fail() {
  echo "window_placement: $*" >&2
  exit 1
}
# What the display's server, the window manager and the program are doing, thread by thread, and how starved the
# machine is: said when the display stops answering, so that such a failure tells whether a process was stopped, busy
# or waiting, and on what.
describe_processes() {
  local name process task state
  for name in display manager program; do
    process=${!name}
    if [ -z "$process" ] || ! still_there "$process"; then
      echo "  $name: not running"
      continue
    fi
    process=${process%%:*}
    for task in "/proc/$process"/task/*; do
      read -r state 2>/dev/null <"$task/stat" || continue
      state=${state##*) }
      echo "  $name $process, thread ${task##*/} ($(cat "$task/comm" 2>/dev/null)): state ${state%% *}," \
        "waiting in $(cat "$task/wchan" 2>/dev/null)"
    done
  done
  for name in cpu memory io; do
    [ -r "/proc/pressure/$name" ] && echo "  pressure on $name: $(tr '\n' ' ' <"/proc/pressure/$name")"
  done
  echo "  load: $(cat /proc/loadavg)"
}
# A server that stops answering, as one held by a stuck grab, ends the test rather than hold up the whole run. The
# answer is always read whole: a reader that stops at the line it wants ends the tool early with SIGPIPE on a long
# answer, such as a frame's of many parts, and that failure taken for the answer would send the walk up the windows
# past the root, to a window of 0, for which xwininfo waits for a click.
answer_within() {
  local limit=$1 status=0
  shift
  timeout "$limit" "$@" || status=$?
  if ((status == 124)); then
    {
      echo "window_placement: no answer from the display in $limit s to: $*"
      describe_processes
      echo "  the program said: $(tail -n 20 "$scratch/output" 2>/dev/null)"
    } >&2
    kill -s TERM $$
  fi
  return "$status"
}
ask_x() { answer_within 20 "$@"; }
trap 'exit 1' TERM

# Xvfb takes a free display itself and writes its number: a display found free by looking first may be taken meanwhile
# by another test, of this tree or of another. As tall as a laptop's screen: the window then takes nearly all of it.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
display=$(remember $!)
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
DISPLAY=:$(cat "$scratch/display")
export DISPLAY

HOME=$scratch openbox --sm-disable >"$scratch/manager" 2>&1 &
manager=$(remember $!)
for _ in $(seq 100); do
  ask_x xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep 'window id' >/dev/null && break
  sleep 0.1
done
ask_x xprop -root _NET_SUPPORTING_WM_CHECK | grep 'window id' >/dev/null ||
  fail "the window manager did not start: $(cat "$scratch/manager") (the display: $(cat "$scratch/xvfb.log"))"

export DBUS_SESSION_BUS_ADDRESS=unix:path=$scratch/no-bus DBUS_SYSTEM_BUS_ADDRESS=unix:path=$scratch/no-bus
"$bin/velora" --data-dir "$scratch/data" --sensors simulated >"$scratch/output" 2>&1 &
program=$(remember $!)
window=$(answer_within 60 xdotool search --sync --onlyvisible --name '^Velora') ||
  fail "no window: $(cat "$scratch/output")"

# The outermost window below the root: the window manager's frame once it has taken the window in, the window itself
# before. Each step is one answer, so that the window taken in between two questions cannot lead past the frame.
frame_of() {
  local id=$1 info
  while info=$(ask_x xwininfo -tree -id "$id"); do
    [[ $info =~ Parent\ window\ id:\ (0x[0-9a-f]+)\ (\(the\ root\ window\))? ]] || fail "xwininfo said: $info"
    if [ -n "${BASH_REMATCH[2]}" ]; then
      echo "$id"
      return
    fi
    # Asked of a window of 0, xwininfo would wait for a click on one.
    [ "${BASH_REMATCH[1]}" != 0x0 ] || fail "$id has no parent and is not below the root"
    id=${BASH_REMATCH[1]}
  done
  return 1
}
# x y width height
geometry_of() {
  ask_x xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}
for _ in $(seq 100); do
  frame=$(frame_of "$window") || fail "the window's place among the windows is not to be had: $(cat "$scratch/output")"
  [ "$frame" != "$window" ] && ask_x xprop -id "$window" _NET_FRAME_EXTENTS | grep '=' >/dev/null && break
  sleep 0.1
done
[ "$frame" != "$window" ] || fail "the window manager did not frame the window"
read -r screen_width screen_height < <(ask_x xwininfo -root |
  awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w, h}')
# The program may size its window once more after the manager placed it: the place counts once it holds still.
placed=$(geometry_of "$frame")
for _ in $(seq 50); do
  sleep 0.2
  now=$(geometry_of "$frame")
  [ "$now" = "$placed" ] && break
  placed=$now
done
read -r x y width height <<<"$placed"
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le "$screen_width" ] &&
  [ $((y + height)) -le "$screen_height" ] ||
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
still_there "$program" || fail "the program ended: $(cat "$scratch/output")"
echo "window_placement: the frame lay at $x,$y, $width x $height, and its title bar dragged it"
