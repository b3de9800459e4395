# shellcheck shell=bash
# Sourced by a journey whose phone is driven line by line, so that something can change between two lines: phone_start,
# send, await and phone_end. The journey defines drive, fail and scratch first.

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
