# Sourced by the scripts that start processes and signal them later. A process's number is free again once it has
# ended and been reaped, by the shell as soon as it ends, and on a busy machine another program's process has it within
# seconds: a signal to a number remembered from earlier can end, stop or wake a stranger, such as another test's
# stand-in. So a process is remembered as NUMBER:START, its number with the time it started, which together name it
# for good (the time counts hundredths of a second, and a number comes round again only after thousands of others),
# and it is signalled only while both still match.

# Sets process_start to the start time of the process NUMBER, in clock ticks since the machine started, or to nothing
# if there is none. Builtins only, so that a script that aims its signals at a moment is not held up by it.
start_time_of() {
  local stat fields
  process_start=
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 0
  # After the name, which may hold spaces and parentheses, come the state and then the other fields.
  read -ra fields <<<"${stat##*) }"
  process_start=${fields[19]}
}

# remember NUMBER: prints NUMBER:START for the process that has that number now.
remember() {
  start_time_of "$1"
  echo "$1:$process_start"
}

# Whether the process remembered as NUMBER:START is still there, a zombie included.
still_there() {
  start_time_of "${1%%:*}"
  [ -n "${1#*:}" ] && [ "${1#*:}" = "$process_start" ]
}

# signal_remembered SIGNAL NUMBER:START...: sends SIGNAL, in one go, to those of these processes that are still there.
# An empty one is left out, so that one that was never started may be given.
signal_remembered() {
  local signal=$1 process numbers=()
  shift
  for process; do
    if [ -n "$process" ] && still_there "$process"; then
      numbers+=("${process%%:*}")
    fi
  done
  if ((${#numbers[@]})); then
    kill -"$signal" "${numbers[@]}" 2>/dev/null || true
  fi
}
