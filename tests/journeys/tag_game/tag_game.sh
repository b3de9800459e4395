#!/usr/bin/env bash
# tag_game.sh BIN_DIR: two runners on two phones, each with a data folder of its own, play Tag against one service.
# Ada asks Bob to a blind Distance game and to an open Time game with a run she has already made; Bob signs up,
# answers both and talks back; each phone sees the same results; then they play Last to Run. Nothing is stored by
# hand on either side.
set -euo pipefail
bin=$1 here=$(dirname "$(readlink -f "$0")")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A fixed noon, so that the journey goes the same way whenever it runs.
start=$(date -u -d 2012-05-01T12:00:00Z +%s)
# Each step, and the service with it, starts its clock after the last step's phone has run on to: Bob waits three
# days for Last to Run to begin.
for step in ada_invites:0 bob_answers:1800 ada_sees:3600 bob_sees:5400 ada_ends:270000 bob_ends:271800; do
  name=${step%:*}
  "$here/../../../tools/with_standin" "$bin" "$scratch/service" velora-drive --lang en --locale en_US \
    --now "$(date -u -d "@$((start + ${step#*:}))" +%FT%TZ)" --data-dir "$scratch/${name%%_*}" "$here/$name.drive"
done
