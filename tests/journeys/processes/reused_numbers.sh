#!/usr/bin/env bash
# reused_numbers.sh: the scripts that signal processes they started later, the journeys' stand-ins among them, signal
# one only while it is still there; once it has ended and its number has gone to another process, each signal leaves
# that one be. The numbers are given out in a process namespace of the test's own, in which the next one can be chosen;
# where none can be made, the test is skipped.
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
if [ "${1:-}" != --inside ]; then
  if ! unshare --pid --fork --mount-proc true 2>/dev/null; then
    echo "No process namespace can be made here, which needs root: the test is skipped."
    exit 77
  fi
  exec unshare --pid --fork --mount-proc "$0" --inside
fi
. "$here/../../../tools/processes.sh"
fail() { echo "$1" >&2 && exit 1; }
state_of() { read -r _ _ state _ <"/proc/$1/stat" && echo "$state"; }

sleep 60 &
first=$(remember $!)
still_there "$first" || fail "a process that runs is taken for gone"
kill "${first%%:*}"
wait "${first%%:*}" || true
! still_there "$first" || fail "a process that has ended is taken for there"

# The next process has the number of the one that ended, a while after it started, as when the numbers have gone round:
# start times count hundredths of a second.
sleep 0.05
echo $((${first%%:*} - 1)) >/proc/sys/kernel/ns_last_pid
sleep 60 &
second=$!
[ "$second" = "${first%%:*}" ] || fail "the namespace gave $second, not ${first%%:*} again"
! still_there "$first" || fail "the process that has an ended one's number is taken for it"
for signal in STOP TERM KILL; do
  signal_remembered $signal "$first"
done
sleep 0.2
[ "$(state_of "$second")" = S ] || fail "the process that has an ended one's number was signalled: $(state_of "$second")"

# One that is still there is signalled, with others that were never started or have gone beside it.
signal_remembered STOP "" "$first" "$(remember "$second")"
sleep 0.2
[ "$(state_of "$second")" = T ] || fail "a process that is still there was not signalled: $(state_of "$second")"
signal_remembered KILL "$(remember "$second")"
status=0
wait "$second" || status=$?
((status == 128 + 9)) || fail "a process that is still there was not killed: $status"
echo "reused_numbers: 1 passed, 0 failed"
