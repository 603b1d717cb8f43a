#!/usr/bin/env bash
# What appending the reports costs, and whether concurrent runs under random kills keep every
# finished run's reports whole:
#   1. a 60-year silent run appending its pair of reports to a 1 GB report file, against
#      `cat PAIR >> R && sync R` adding the same bytes to the same file: medians of alternating
#      runs (bench/spawn_timer.c), whole processes, and their ratio; also the disk space the
#      append took;
#   2. 8 silent runs at once on one report file, ROUNDS rounds, one to three of each round's
#      runs killed (kill -9) at random moments: the file must hold every finished run's pair
#      whole (tests/report_pairs.sh reads it), and what the killed runs left is counted.
#   bash bench/append_run.sh [PATH/TO/tallowin] [RUNS] [ROUNDS] [OTHER/tallowin]
# OTHER, when given, is timed once on a copy of the 1 GB file for comparison (a build from
# before the reports were appended in place).
set -euo pipefail
cd "$(dirname "$0")/.."
exe="$(realpath "${1:-build/tallowin/tallowin}")"
runs="${2:-21}"
rounds="${3:-50}"
other="${4:-}"
work="$(mktemp -d "${TMPDIR:-/var/tmp}/append_run.XXXXXX")"
trap 'rm -rf "$work"' EXIT
source tests/report_pairs.sh
scenario=bench/sixty_years.qvl

silent() {
  env -u DISPLAY -u WAYLAND_DISPLAY "$@"
}

silent "$exe" /silent /input "$scenario" /output "$work/pair.txt"
pairs_know "$work/pair.txt"
echo "pair of reports: $pair_size bytes; load average: $(cut -d' ' -f1-3 /proc/loadavg)"

# --- 1. Appending to a 1 GB report file -----------------------------------------------------
# Real report text, doubled until it reaches 1 GB.
cp "$work/pair.txt" "$work/big.txt"
while [ "$(stat -c %s "$work/big.txt")" -lt $((1 << 30)) ]; do
  cat "$work/big.txt" "$work/big.txt" >"$work/double.txt"
  mv "$work/double.txt" "$work/big.txt"
done
truncate -s $((1 << 30)) "$work/big.txt"
sync "$work/big.txt"
inode=$(stat -c %i "$work/big.txt")
cc -O2 -o "$work/spawn_timer" bench/spawn_timer.c
size_before=$(stat -c %s "$work/big.txt")
blocks_before=$(stat -c %b "$work/big.txt")
mapfile -t figures < <("$work/spawn_timer" "$runs" \
  /usr/bin/env -u DISPLAY -u WAYLAND_DISPLAY "$exe" /silent /input "$scenario" /output "$work/big.txt" \
  -- /bin/sh -c "cat '$work/pair.txt' >> '$work/big.txt' && sync '$work/big.txt'")
size_after=$(stat -c %s "$work/big.txt")
[ "$(stat -c %i "$work/big.txt")" = "$inode" ] || { echo "the report file was replaced" >&2; exit 1; }
read -r whole parts < <(reports_in "$work/big.txt" "$size_before") || exit 1
[ "$whole" -eq $((2 * runs)) ] && [ "$parts" -eq 0 ] ||
  { echo "expected $((2 * runs)) whole pairs, found $whole and $parts parts" >&2; exit 1; }
echo "1 GB report file, $runs runs each, alternating (microseconds):"
printf '%-44s %12s %12s %12s\n' "" "wall median" "wall fastest" "CPU median"
labels=("tallowin /silent /output (60 years)" "cat PAIR >> R && sync R")
for i in 0 1; do
  read -r wall fastest cpu <<<"${figures[$i]}"
  printf '%-44s %12d %12d %12d\n' "${labels[$i]}" "$wall" "$fastest" "$cpu"
done
read -r run_wall _ _ <<<"${figures[0]}"
read -r cat_wall _ _ <<<"${figures[1]}"
awk -v a="$run_wall" -v b="$cat_wall" 'BEGIN { printf "ratio, wall medians: %.2f\n", a / b }'
echo "the file grew by $((size_after - size_before)) bytes ($((2 * runs)) pairs, both commands," \
  "same inode), its blocks on the disk by $((($(stat -c %b "$work/big.txt") - blocks_before) * 512))" \
  "bytes"
if [ -n "$other" ]; then
  cp --reflink=auto "$work/big.txt" "$work/other.txt"
  sync "$work/other.txt"
  start_ns=$(date +%s%N)
  silent "$other" /silent /input "$scenario" /output "$work/other.txt"
  echo "$other, one append to the same 1 GB file: $((($(date +%s%N) - start_ns) / 1000)) us"
  rm -f "$work/other.txt"
fi
rm -f "$work/big.txt"

# --- 2. Eight runs at once, ROUNDS rounds, random kills -------------------------------------
start_ns=$(date +%s%N)
silent "$exe" /silent /input "$scenario" /output "$work/timing.txt"
run_ms=$((($(date +%s%N) - start_ns) / 1000000 + 1))
printf 'an earlier line\r\n' >"$work/r.txt"
old_size=$(stat -c %s "$work/r.txt")
finished=0 killed=0 other_status=0
# (The shell's notices of killed jobs are not wanted here.)
exec 3>&2 2>/dev/null
for ((round = 1; round <= rounds; round++)); do
  pids=() killers=()
  victims=" $((RANDOM % 8)) $((RANDOM % 8)) $((RANDOM % 8)) "
  for ((j = 0; j < 8; j++)); do
    # env runs the program in its own place: $! is the program itself.
    env -u DISPLAY -u WAYLAND_DISPLAY "$exe" /silent /input "$scenario" /output "$work/r.txt" \
      >/dev/null 2>&1 &
    pids+=($!)
    if [[ $victims == *" $j "* ]]; then
      delay_ms=$((RANDOM % (4 * run_ms + 1)))
      (
        sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
        kill -9 "${pids[j]}" 2>/dev/null
      ) &
      killers+=($!)
    fi
  done
  wait "${killers[@]}" 2>/dev/null || true
  for pid in "${pids[@]}"; do
    status=0
    wait "$pid" 2>/dev/null || status=$?
    case $status in
      0) finished=$((finished + 1)) ;;
      137) killed=$((killed + 1)) ;;
      *) other_status=$((other_status + 1)) ;;
    esac
  done
done
exec 2>&3 3>&-
read -r whole parts < <(reports_in "$work/r.txt" "$old_size") || exit 1
echo "8 runs at once x $rounds rounds: $finished exited 0, $killed killed, $other_status other;" \
  "$whole whole pairs in the file, $parts first parts of a pair from killed runs"
[ "$whole" -ge "$finished" ] || { echo "a finished run's pair is missing" >&2; exit 1; }
echo "every run that exited 0 has its pair whole in the file"
