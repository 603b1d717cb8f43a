#!/usr/bin/env bash
# Kills silent runs at random moments and checks the files they write:
#   - the report file holds its old bytes followed by pairs of reports (Detailed Analysis +
#     Summary): whole for every run that finished, and at most the first part of a pair from
#     a run killed during its one write of them; it never loses bytes it held before;
#   - the CSV file is the old one or the whole new one;
#   - no temporary file is left beside them, except a whole new CSV file under its hidden
#     random name when a kill came between naming it and the rename (two system calls
#     apart); such a file is counted, and the next run must remove it.
# The kill moments come from a fixed seed (KILL_SEED=N picks others; the seed is printed), and
# some runs are killed the moment their new CSV file shows, before their reports are
# appended: the test fails unless at least one run was killed in the middle of its writes
# (between its two files, within the append, or between naming the new CSV file and the
# rename).
# Then runs eight silent runs at once on one report file, some of them killed, and checks
# that every finished run's pair is there, whole, and nothing else was lost; checks that a
# script's own lines around a run stay in the file, in order; that a run waits a bounded time
# for a report file another program keeps locked; and, when run as root, that runs by an
# unprivileged user in a folder that user can write but not list (0733) all get their
# reports in.
#
# Usage: kill_silent_runs.sh TALLOWIN SCENARIO.qvl [ITERATIONS]
# Prints the counts it saw; exits non-zero on the first broken file.
set -u

exe=$1
scenario=$2
iterations=${3:-30}
seed=${KILL_SEED:-20261215}
RANDOM=$seed
echo "kill moments from seed $seed (KILL_SEED=$seed repeats them)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/report_pairs.sh"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# What the runs say on standard error, shown when a run fails.
said="$work/said.txt"

run() {
  env -u DISPLAY -u WAYLAND_DISPLAY "$exe" /silent /input "$scenario" "$@" >/dev/null 2>>"$said"
}

# The same in the background; $! is the program's own process (env runs it in its place).
start() {
  env -u DISPLAY -u WAYLAND_DISPLAY "$exe" /silent /input "$scenario" "$@" >/dev/null 2>>"$said" &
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
    fail "a run ended with status $status: $(tail -n 3 "$said")"
  fi
}

pause_ms() {
  sleep "$(printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)))"
}

# One whole run's output: the pair of reports and the CSV file.
run /output "$work/pair.txt" /csv "$work/new.csv" || fail "a plain run failed"
start_ns=$(date +%s%N)
run /output "$work/timing.txt" /csv "$work/timing.csv" || fail "a plain run failed"
run_ms=$((($(date +%s%N) - start_ns) / 1000000 + 1))
start_ns=$(date +%s%N)
run /output "$work/timing.txt" || fail "a plain run failed"
report_ms=$((($(date +%s%N) - start_ns) / 1000000 + 1))
rm -f "$work/timing.txt" "$work/timing.csv"

pairs_know "$work/pair.txt"

printf 'an earlier line of the report file\r\n' >"$work/old.txt"
printf 'Record,Owner\r\nold,file\r\n' >"$work/old.csv"

# Checks that FILE is the old report file followed by pairs of reports, each whole or (from a
# killed run) its first part; prints the numbers of whole pairs and of parts.
reports_after_old() {
  cmp -s -n "$(stat -c %s "$work/old.txt")" "$1" "$work/old.txt" || fail "$1 lost its old bytes"
  reports_in "$1" "$(stat -c %s "$work/old.txt")"
}

# Nothing but the named files in the folder, and hidden new CSV files left by a kill
# between naming and rename (counted in `window`).
only_files() {
  local folder=$1
  shift
  local expected found name
  expected=$(printf '%s\n' "$@" | sort)
  found=""
  while IFS= read -r name; do
    if [[ $name =~ ^\..+\.tallowin-[0-9a-f]{12}$ ]]; then
      window=$((window + 1))
    else
      found+="$name"$'\n'
    fi
  done < <(ls -A "$folder" | sort)
  [ "${found%$'\n'}" = "$expected" ] || fail "unexpected files in $folder: $(echo $found)"
}

# --- Kill -9 at random moments, and just after the new CSV file is in place ----------------
mkdir "$work/kill"
cp "$work/old.txt" "$work/kill/r.txt"
cp "$work/old.csv" "$work/kill/c.csv"
killed=0 finished=0 csv_old=0 csv_new=0 whole=0 parts=0 window=0 mid_write=0

# Reaps the run PID (killed or finished) and checks both files; counts a run killed after it
# had changed one file and before the other, within its append, or between naming its new
# CSV file and the rename, as killed mid-write.
after_run() {
  local before=$finished was_killed=$killed window_before=$window now_whole now_parts new=0
  reap "$1"
  read -r now_whole now_parts < <(reports_after_old "$work/kill/r.txt") || exit 1
  [ "$now_whole" -ge "$whole" ] || fail "the report file lost a pair ($whole, then $now_whole)"
  [ "$finished" -eq "$before" ] || [ "$now_whole" -gt "$whole" ] ||
    fail "a run finished but its pair is not in the report file"
  if cmp -s "$work/kill/c.csv" "$work/new.csv"; then
    csv_new=$((csv_new + 1)) new=1
  elif cmp -s "$work/kill/c.csv" "$work/old.csv"; then
    csv_old=$((csv_old + 1))
  else
    fail "the CSV file is neither the old one nor the whole new one"
  fi
  only_files "$work/kill" r.txt c.csv
  if [ "$killed" -gt "$was_killed" ]; then
    local appended=$((now_whole > whole ? 1 : 0))
    if [ "$now_parts" -gt "$parts" ] || [ "$window" -gt "$window_before" ] ||
      [ "$new" -ne "$appended" ]; then
      mid_write=$((mid_write + 1))
    fi
  fi
  whole=$now_whole parts=$now_parts
  # The next run starts from the old CSV again, so that a later kill can show a mix.
  cp "$work/old.csv" "$work/kill/c.csv"
}

for ((i = 1; i <= iterations; i++)); do
  start /output "$work/kill/r.txt" /csv "$work/kill/c.csv"
  pid=$!
  # A moment anywhere in a whole run, or a little after it.
  pause_ms $((RANDOM % (run_ms * 3 / 2 + 1)))
  kill -9 "$pid" 2>/dev/null
  after_run "$pid"
done
random_mid_write=$mid_write
# Killed as soon as the new CSV file shows (under its hidden name, or in place of the old one,
# which this script keeps open to tell), while the run goes on to append its reports. A few
# such runs, and more (a bounded number) until one of them is killed mid-write: on a busy
# machine the kill may come after the run's last write.
aimed=0
while [ "$aimed" -lt $((iterations / 6 + 1)) ] ||
  { [ "$mid_write" -eq 0 ] && [ "$aimed" -lt $((iterations + 10)) ]; }; do
  aimed=$((aimed + 1))
  exec {old_csv}<"$work/kill/c.csv"
  start /output "$work/kill/r.txt" /csv "$work/kill/c.csv"
  pid=$!
  deadline=$((SECONDS + 60))
  while [ "$work/kill/c.csv" -ef "/proc/$$/fd/$old_csv" ] &&
    ! compgen -G "$work/kill/.*.tallowin-*" >/dev/null && [ "$SECONDS" -lt "$deadline" ]; do :; done
  kill -9 "$pid" 2>/dev/null
  exec {old_csv}<&-
  after_run "$pid"
done
[ "$mid_write" -gt 0 ] || fail "no run was killed in the middle of its writes ($killed killed of" \
  "$((iterations + aimed)) runs); the test has shown nothing about such kills"
# A whole run removes whatever a kill left.
left_by_kills=$window
run /output "$work/kill/r.txt" /csv "$work/kill/c.csv" || fail "the last run failed"
window=0
only_files "$work/kill" r.txt c.csv
[ "$window" -eq 0 ] || fail "a hidden new file left by a kill was not removed by the next run"
echo "kill -9: $((iterations + aimed)) runs ($iterations at random moments, $aimed as the CSV" \
  "file is replaced), $killed killed, $finished finished; killed mid-write: $mid_write" \
  "($random_mid_write of them at random moments);" \
  "report file: $whole whole pairs appended, $parts first parts of a pair from killed runs;" \
  "CSV: $csv_old times old, $csv_new times whole new;" \
  "a hidden new CSV file seen $left_by_kills times after a kill between naming and rename (removed by the next run)"

# --- Eight concurrent runs on one report file, some killed ---------------------------------
mkdir "$work/together"
cp "$work/old.txt" "$work/together/r.txt"
rounds=$((iterations / 10 + 1))
killed=0 finished=0
for ((round = 1; round <= rounds; round++)); do
  pids=() killers=()
  victims=" $((RANDOM % 8)) $((RANDOM % 8)) "
  for ((j = 0; j < 8; j++)); do
    start /output "$work/together/r.txt"
    pids+=($!)
    if [[ $victims == *" $j "* ]]; then
      # Killed at a random moment of its own run, while the others run and take turns.
      delay_ms=$((RANDOM % (3 * report_ms + 1)))
      (
        pause_ms "$delay_ms"
        kill -9 "${pids[j]}" 2>/dev/null
      ) &
      killers+=($!)
    fi
  done
  wait "${killers[@]}" 2>/dev/null
  for pid in "${pids[@]}"; do reap "$pid"; done
done
read -r whole parts < <(reports_after_old "$work/together/r.txt") || exit 1
[ "$whole" -ge "$finished" ] || fail "$finished runs finished but only $whole pairs are in the file"
[ $((whole + parts)) -le $((finished + killed)) ] || fail "more pairs ($whole + $parts) than runs"
run /output "$work/together/r.txt" || fail "the last run failed"
only_files "$work/together" r.txt
echo "concurrent: $((rounds * 8)) runs in rounds of 8, $finished finished, $killed killed;" \
  "$whole whole pairs in the file, none lost; $parts first parts of a pair from killed runs"

# --- A script's own lines around a run -----------------------------------------------------
mkdir "$work/script"
cp "$work/old.txt" "$work/script/r.txt"
{
  echo before
  run /output "$work/script/r.txt" || fail "the run inside the script failed"
  echo after
} >>"$work/script/r.txt"
{
  cat "$work/old.txt"
  echo before
  cat "$work/pair.txt"
  echo after
} | cmp -s - "$work/script/r.txt" || fail "a script's lines around a run were lost or moved"
echo "script: its lines before and after the run's reports stay in the file, in order"

# --- A report file another program keeps locked --------------------------------------------
mkdir "$work/locked"
cp "$work/old.txt" "$work/locked/r.txt"
# This script holds the lock, as a stopped run would.
exec {holder}<"$work/locked/r.txt"
flock "$holder" || fail "the test could not lock the file"
start_ns=$(date +%s%N)
status=0
message=$(env -u DISPLAY -u WAYLAND_DISPLAY "$exe" /silent /input "$scenario" \
  /output "$work/locked/r.txt" 2>&1 >/dev/null) || status=$?
waited_ms=$((($(date +%s%N) - start_ns) / 1000000))
exec {holder}<&-
[ "$status" -eq 7 ] || fail "a run on a locked report file ended with status $status"
[[ $message == *"in use by another program"* ]] || fail "no word of the lock: $message"
cmp -s "$work/locked/r.txt" "$work/old.txt" || fail "the locked report file changed"
echo "locked: the run gave up after $waited_ms ms with status 7, the file as it was"

# --- An unprivileged user in a folder it may write but not list ----------------------------
user=65534
if [ "$(id -u)" -ne 0 ]; then
  echo "0733 folder: skipped (needs root to run as another user)"
elif ! command -v setpriv >/dev/null ||
  ! setpriv --reuid=$user --regid=$user --clear-groups "$exe" --help >/dev/null 2>&1; then
  echo "0733 folder: skipped (user $user cannot run $exe from here)"
else
  chmod 755 "$work"
  cp "$scenario" "$work/scenario.qvl"
  chmod 644 "$work/scenario.qvl"
  mkdir "$work/dropbox"
  chmod 733 "$work/dropbox"
  finished=0 killed=0
  for ((round = 1; round <= 2; round++)); do
    pids=()
    for ((j = 0; j < 8; j++)); do
      env -u DISPLAY -u WAYLAND_DISPLAY setpriv --reuid=$user --regid=$user --clear-groups \
        "$exe" /silent /input "$work/scenario.qvl" /output "$work/dropbox/r.txt" \
        >/dev/null 2>>"$said" &
      pids+=($!)
    done
    for pid in "${pids[@]}"; do reap "$pid"; done
  done
  : >"$work/old.txt"  # the file was made by the first run
  read -r whole parts < <(reports_after_old "$work/dropbox/r.txt") || exit 1
  [ "$whole" -eq "$finished" ] && [ "$parts" -eq 0 ] ||
    fail "0733 folder: $finished runs finished, $whole whole pairs and $parts parts in the file"
  [ "$(stat -c %u "$work/dropbox/r.txt")" -eq "$user" ] || fail "0733 folder: the file is not the user's"
  echo "0733 folder: $finished runs by user $user at once, $whole whole pairs in the file"
fi
