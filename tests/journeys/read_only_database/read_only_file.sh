#!/usr/bin/env bash
# read_only_file.sh BIN_DIR: the run database's file may not be written by its user. A run says so as it starts and as
# it ends, and the run comes back from its recording at the next start once it may be. Modes bind no root, so root
# drives the phone as nobody.
set -euo pipefail
bin=$(readlink -f "$1") here=$(dirname "$(readlink -f "$0")")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
as=()
if [ "$(id -u)" -eq 0 ]; then
  as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chown nobody:nogroup "$scratch"
fi
fail() { echo "read_only_file: $1" >&2 && exit 1; }

data=$scratch/data
drive() { env HOME="$scratch" "${as[@]}" "$bin/velora-drive" --data-dir "$data" --lang en --locale en_US "$@"; }
database=$data/Documents/merged_model.sqlite
drive --now 2012-05-01T09:00:00Z "$here/../damaged_database/outdoors.drive"
chmod 444 "$database"
sed 's/as the disk that holds it is read-only/as the file is read-only/' "$here/closed.drive" |
  drive --now 2012-05-01T13:00:00Z -
chmod 644 "$database"
drive --now 2012-05-01T15:00:00Z - <<<"expect One run has been brought back from its recording"
[ "$(sqlite3 "$database" "select count(*) from Workout where duration >= 150")" = 2 ] ||
  fail "the run did not come back: $(sqlite3 "$database" "select recordingID, duration from Workout")"
