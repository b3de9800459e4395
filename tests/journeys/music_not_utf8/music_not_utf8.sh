#!/usr/bin/env bash
# music_not_utf8.sh BIN_DIR: a music folder whose own name is not UTF-8, as in a collection copied from an older
# system, given by --music-dir as the bytes that the shell passes on. Its songs are listed and played, traces so named
# are replayed, by the tools too, and a data folder so named is refused with why, rather than another folder being made
# beside it.
set -euo pipefail
bin=$(readlink -f "$1") here=$(dirname "$(readlink -f "$0")")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "music_not_utf8: $1" >&2 && exit 1; }
music=$scratch/$'M\xfcsik'
mkdir "$music"
cp "$here/../music/Dawn.wav" "$music/"$'Caf\xe9.wav'
cp "$here/../music/Hills.wav" "$music/Song.wav"
printf 'Caf\xe9.wav\nSong.wav\n' >"$music/"$'L\xe4ufe.m3u'
"$here/../../../tools/with_standin" "$bin" - velora-drive --lang en --locale en_US --data-dir "$scratch/data" \
  --music-dir "$music" "$here/music_not_utf8.drive"

# Traces so named are taken and replayed, and a bad one is named as it reads.
cp "$here/../lap.gpx" "$scratch/"$'Stra\xdfe.gpx'
printf 't,x,y,z\n0,0,0,9.8\n0.02,0,0,9.8\n' >"$scratch/"$'Gel\xe4nde.csv'
"$bin/velora-drive" --data-dir "$scratch/traces" --gps "$scratch/"$'Stra\xdfe.gpx' \
  --accel "$scratch/"$'Gel\xe4nde.csv' - <<<"expect Sign into Velora" || fail "traces whose names are not UTF-8 were refused"
printf 't,lat\n0,1\n' >"$scratch/"$'B\xf6se.csv'
message=$("$bin/velora-drive" --data-dir "$scratch/traces" --gps "$scratch/"$'B\xf6se.csv' - </dev/null 2>&1) || true
grep -qF "$scratch/Böse.csv:1: the header names no column \"lon\"" <<<"$message" || fail "a bad trace: $message"
# So are they by the tools that replay a trace to the engine alone, or lay out an accelerometer's tree from one.
"$bin/velora-replay" --gps "$scratch/"$'Stra\xdfe.gpx' >/dev/null || fail "velora-replay refused a trace so named"
"$bin/velora-iio-tree" "$scratch/"$'Gel\xe4nde.csv' "$scratch/iio" >/dev/null ||
  fail "velora-iio-tree refused a trace so named"

data=$scratch/$'D\xe4ten'
if message=$("$bin/velora-drive" --data-dir "$data" - </dev/null 2>&1); then
  fail "a data folder whose name is not UTF-8 was taken"
fi
grep -qF "$scratch/Däten, as its name is not UTF-8" <<<"$message" || fail "the refusal does not say why: $message"
[ "$(find "$scratch" -maxdepth 1 -name 'D*ten' | wc -l)" = 0 ] || fail "a folder was made: $(ls "$scratch")"
