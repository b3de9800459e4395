#!/usr/bin/env bash
# window_fit.sh BIN_DIR WIDTHxHEIGHT: on a screen of this size under a window manager, the whole window lies in the
# work area and the whole phone shows in it, scaled to fit and centred, as it opens, turned to landscape and back, and
# once the window is resized and maximised; assistive tools find its parts where they are drawn, and a click there
# lands on them. Everything runs on a private session bus and accessibility bus, with a home of its own.
set -euo pipefail
if ! command -v Xvfb >/dev/null || ! command -v openbox >/dev/null; then
  echo "Skipped: Xvfb or openbox is not installed (tools/setup installs them from tools/packages.txt)."
  exit 0
fi
if [ -z "${WINDOW_FIT_SCRATCH:-}" ]; then
  WINDOW_FIT_SCRATCH=$(mktemp -d)
  export WINDOW_FIT_SCRATCH
  trap 'rm -rf "$WINDOW_FIT_SCRATCH"' EXIT
  export HOME=$WINDOW_FIT_SCRATCH/home XDG_RUNTIME_DIR=$WINDOW_FIT_SCRATCH/runtime
  export XDG_CONFIG_HOME=$WINDOW_FIT_SCRATCH/config XDG_DATA_HOME=$WINDOW_FIT_SCRATCH/share
  export XDG_CACHE_HOME=$WINDOW_FIT_SCRATCH/cache
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
  dbus-run-session -- "$0" "$@"
  exit
fi
bin=$(readlink -f "$1") size=$2 here=$(dirname "$(readlink -f "$0")")
. "$here/../../tools/processes.sh"
scratch=$WINDOW_FIT_SCRATCH
# Each remembered as NUMBER:START, and signalled only while it is still that process.
processes=()
trap 'signal_remembered TERM "${processes[@]}"; wait 2>/dev/null || true' EXIT

# Xvfb takes a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
processes+=("$(remember $!)")
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || { cat "$scratch/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$scratch/display")
openbox --sm-disable >"$scratch/manager.log" 2>&1 &
processes+=("$(remember $!)")
for _ in $(seq 100); do
  timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
/usr/libexec/at-spi-bus-launcher --launch-immediately &
processes+=("$(remember $!)")
# The pages that the Privacy Policy opens, on loopback; the server writes its address first.
exec {pages}< <(exec /usr/bin/python3 "$here/window_fit_pages.py")
processes+=("$(remember $!)")
read -r address <&$pages
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$bin/velora" --service "$address" --data-dir "$scratch/data" \
  --sensors simulated --lang en --locale en_US >"$scratch/velora.log" 2>&1 &
processes+=("$(remember $!)")
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Velora')
status=0
timeout 200 /usr/bin/python3 "$here/window_fit.py" "$window" "${WINDOW_FIT_SHOTS:-}" || status=$?
[ $status -eq 0 ] || { echo "The application said:" >&2; cat "$scratch/velora.log" >&2; }
exit $status
