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
. "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../../tools/processes.sh"
exec {lines}< <(exec "$bin/velora-standin" --driven --port 0 --state "$scratch/state")
standin=$(remember $!)
# Recursively, for the mounts that the journey made inside.
trap 'signal_remembered TERM "$standin"; umount -R "$data"; rm -rf "$scratch"' EXIT
read -r address <&$lines
drive() { "$bin/velora-drive" --service "$address" --data-dir "$data" --lang en --locale en_US "$@"; }
fail() { echo "$(basename "$0" .sh): $1" >&2 && exit 1; }

# shellcheck source=tests/journeys/phone_by_line.sh
source "$here/../phone_by_line.sh"
