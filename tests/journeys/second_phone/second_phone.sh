#!/usr/bin/env bash
# second_phone.sh BIN_DIR: one phone uploads a run, and a second, with its own data folder and the same service, pulls
# it back.
set -euo pipefail
bin=$1 here=$(dirname "$(readlink -f "$0")")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for phone in upload pull; do
  "$here/../../../tools/with_standin" "$bin" "$scratch/service" velora-drive --lang en --locale en_US \
    --data-dir "$scratch/$phone" "$here/$phone.drive"
done
# Nothing that either phone or the service keeps holds the password.
if grep -rlF "correct horse" "$scratch"; then
  echo "the password was written down" >&2
  exit 1
fi
