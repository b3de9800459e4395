#!/usr/bin/env bash
# tag_game.sh BIN_DIR: two runners on two phones, each with a data folder of its own, play Tag against one service.
# Ada asks Bob to a blind Distance game and to an open Time game with a run she has already made; Bob signs up,
# answers both and talks back; then each phone sees the same results. Nothing is stored by hand on either side.
set -euo pipefail
bin=$1 here=$(dirname "$(readlink -f "$0")")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The phones keep about the service's time, which ends the games; each starts half an hour after the one before, since a
# phone's own clock runs on with its runs.
now=$(date -u +%s)
for step in ada_invites bob_answers ada_sees bob_sees; do
  "$here/../../../tools/with_standin" "$bin" "$scratch/service" velora-drive --lang en --locale en_US \
    --now "$(date -u -d "@$now" +%FT%TZ)" --data-dir "$scratch/${step%%_*}" "$here/$step.drive"
  now=$((now + 1800))
done
