#!/usr/bin/env bash
# Kills silent runs at random moments and checks the files they write:
#   - the report file always holds its old bytes followed by zero or more whole pairs of
#     reports (Detailed Analysis + Summary), and never loses a pair it held before;
#   - the CSV file is the old one or the whole new one;
#   - no temporary file is left beside them. The one moment a kill can leave one is between
#     naming the finished file (".NAME.tallowin-new") and renaming it over NAME, two system
#     calls apart; such a file is counted, and the next run must remove it.
# Then runs several silent runs at once on one report file, some of them killed, and checks
# that every finished run's pair is there, whole, and nothing else was lost.
#
# Usage: kill_silent_runs.sh TALLOWIN SCENARIO.qvl [ITERATIONS]
# Prints the counts it saw; exits non-zero on the first broken file.
set -u

exe=$1
scenario=$2
iterations=${3:-30}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

run() {
  env -u DISPLAY -u WAYLAND_DISPLAY "$exe" /silent /input "$scenario" "$@" >/dev/null 2>&1
}

# The same in the background; $! is the program's own process (env runs it in its place).
start() {
  env -u DISPLAY -u WAYLAND_DISPLAY "$exe" /silent /input "$scenario" "$@" >/dev/null 2>&1 &
}

# Waits for PID; counts a run ended by its signal as killed, one that exited 0 as finished.
reap() {
  local status=0
  wait "$1" 2>/dev/null || status=$?
  if [ "$status" -eq 0 ]; then
    finished=$((finished + 1))
  elif [ "$status" -eq 137 ]; then
    killed=$((killed + 1))
  else
    fail "a run ended with status $status"
  fi
}

# One whole run's output: the pair of reports and the CSV file.
run /output "$work/pair.txt" /csv "$work/new.csv" || fail "a plain run failed"
pair_size=$(stat -c %s "$work/pair.txt")
start_ns=$(date +%s%N)
run /output "$work/timing.txt" /csv "$work/timing.csv" || fail "a plain run failed"
run_ms=$((($(date +%s%N) - start_ns) / 1000000 + 1))
rm -f "$work/timing.txt" "$work/timing.csv"

printf 'an earlier line of the report file\r\n' >"$work/old.txt"
printf 'Record,Owner\r\nold,file\r\n' >"$work/old.csv"

# Checks that FILE is the old report file followed by whole pairs; prints the number of pairs.
pairs_in() {
  local file=$1 old_size size extra k
  old_size=$(stat -c %s "$work/old.txt")
  cmp -s -n "$old_size" "$file" "$work/old.txt" || fail "$file lost its old bytes"
  size=$(stat -c %s "$file")
  extra=$((size - old_size))
  [ $((extra % pair_size)) -eq 0 ] || fail "$file holds part of a report ($extra bytes after the old ones)"
  for ((k = 0; k < extra / pair_size; k++)); do
    cmp -s -i "$((old_size + k * pair_size)):0" -n "$pair_size" "$file" "$work/pair.txt" ||
      fail "$file: pair $((k + 1)) is not a whole pair of reports"
  done
  echo $((extra / pair_size))
}

# Nothing but the named files in the folder.
only_files() {
  local folder=$1
  shift
  local expected found
  expected=$(printf '%s\n' "$@" | sort)
  found=$(ls -A "$folder" | sort)
  [ "$found" = "$expected" ] || fail "unexpected files in $folder: $(echo $found)"
}

# --- Kill -9 at random moments -------------------------------------------------------------
mkdir "$work/kill"
cp "$work/old.txt" "$work/kill/r.txt"
cp "$work/old.csv" "$work/kill/c.csv"
killed=0 finished=0 csv_old=0 csv_new=0 before=0 window=0
for ((i = 1; i <= iterations; i++)); do
  start /output "$work/kill/r.txt" /csv "$work/kill/c.csv"
  pid=$!
  # A moment anywhere in a whole run, or a little after it.
  delay_ms=$((RANDOM % (run_ms * 3 / 2 + 1)))
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  kill -9 "$pid" 2>/dev/null
  reap "$pid"
  now=$(pairs_in "$work/kill/r.txt") || exit 1
  [ "$now" -ge "$before" ] || fail "the report file lost a pair ($before, then $now)"
  before=$now
  if cmp -s "$work/kill/c.csv" "$work/new.csv"; then
    csv_new=$((csv_new + 1))
  elif cmp -s "$work/kill/c.csv" "$work/old.csv"; then
    csv_old=$((csv_old + 1))
  else
    fail "the CSV file is neither the old one nor the whole new one"
  fi
  left=()
  for hidden in .r.txt.tallowin-new .c.csv.tallowin-new; do
    if [ -e "$work/kill/$hidden" ]; then
      left+=("$hidden")
      window=$((window + 1))
    fi
  done
  only_files "$work/kill" r.txt c.csv "${left[@]}"
  # The next run starts from the old CSV again, so that a later kill can show a mix.
  cp "$work/old.csv" "$work/kill/c.csv"
done
# A whole run removes whatever a kill left.
run /output "$work/kill/r.txt" /csv "$work/kill/c.csv" || fail "the last run failed"
only_files "$work/kill" r.txt c.csv
echo "kill -9: $iterations runs, $killed killed, $finished finished;" \
  "report file: $before whole pairs appended, never a part;" \
  "CSV: $csv_old times old, $csv_new times whole new;" \
  "$window hidden finished files left between naming and rename (removed by the next run)"

# --- Concurrent runs on one report file, some killed ---------------------------------------
mkdir "$work/together"
cp "$work/old.txt" "$work/together/r.txt"
rounds=$((iterations / 10 + 1))
killed=0 finished=0
for ((round = 1; round <= rounds; round++)); do
  pids=()
  for ((j = 0; j < 4; j++)); do
    start /output "$work/together/r.txt"
    pids+=($!)
  done
  # Kill one of the four at a random moment while they take turns.
  delay_ms=$((RANDOM % (4 * run_ms + 1)))
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  victim=${pids[$((RANDOM % 4))]}
  kill -9 "$victim" 2>/dev/null
  for pid in "${pids[@]}"; do reap "$pid"; done
done
pairs=$(pairs_in "$work/together/r.txt") || exit 1
[ "$pairs" -ge "$finished" ] || fail "$finished runs finished but only $pairs pairs are in the file"
[ "$pairs" -le $((finished + killed)) ] || fail "more pairs ($pairs) than runs"
run /output "$work/together/r.txt" || fail "the last run failed"
only_files "$work/together" r.txt
echo "concurrent: $((rounds * 4)) runs in rounds of 4, $finished finished, $killed killed;" \
  "$pairs whole pairs in the file, none lost"
