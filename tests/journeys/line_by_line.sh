# shellcheck shell=bash
# Sourced by a journey that changes the data folder's file system under a running phone, with the journey's BIN_DIR as
# its first argument. It goes on in a mount namespace of its own, where the data folder is a small file system that only
# it sees, and which a mount within it may make read-only even for root; the phone is driven against local services.
# It sets bin, here, scratch and data, and defines drive and fail, and for a phone driven line by line, so that the file
# system can change between two lines: phone_start, send, await and phone_end.
[ -n "${LINE_BY_LINE_INSIDE:-}" ] ||
  exec unshare --map-root-user --mount env LINE_BY_LINE_INSIDE=1 "$(readlink -f "$0")" "$@"
bin=$(readlink -f "$1") here=$(dirname "$(readlink -f "$0")")
scratch=$(mktemp -d)
data=$scratch/data
mkdir "$data"
mount -t tmpfs -o size=32m tmpfs "$data"
exec {lines}< <(exec "$bin/velora-standin" --driven --port 0 --state "$scratch/state")
standin=$!
# Recursively, for the mounts that the journey made inside.
trap 'kill $standin 2>/dev/null; umount -R "$data"; rm -rf "$scratch"' EXIT
read -r address <&$lines
drive() { "$bin/velora-drive" --service "$address" --data-dir "$data" --lang en --locale en_US "$@"; }
fail() { echo "$(basename "$0" .sh): $1" >&2 && exit 1; }

# phone_start OPTIONS...: a phone that takes its script line by line from send.
phone_start() {
  mkfifo "$scratch/script" "$scratch/screen"
  drive "$@" - <"$scratch/script" >"$scratch/screen" 2>&1 &
  phone=$!
  exec {script}>"$scratch/script" {screen}<"$scratch/screen"
}
send() { printf '%s\n' "$@" >&"$script"; }
# Until the phone prints this line, as `texts` does once it has got so far; a phone that stops first tells why.
await() {
  while IFS= read -r line <&"$screen"; do
    [ "$line" != "$1" ] || return 0
    echo "$line" >>"$scratch/seen"
  done
  fail "the phone stopped before showing $1: $(cat "$scratch/seen")"
}
# Ends the script, prints what the phone printed since the last await, and waits for it to end.
phone_end() {
  exec {script}>&-
  cat <&"$screen"
  wait "$phone"
  rm "$scratch/script" "$scratch/screen"
}
