#!/usr/bin/env bash
# The cost of a silent run as a whole process, against an empty C program built here (the
# floor of any process on this machine) and the same binary printing --help: medians of
# alternating runs, and the ratio of the 60-year silent run to the empty program. Then the
# refusal of a 60 MB scenario file (far over the 1 MB a scenario file may have), and the
# 30,753-year scenario (2015-32767) with /output and /csv: wall and CPU time and peak memory.
#   bash bench/silent_run.sh [PATH/TO/tallowin] [RUNS] [LONG_SPAN_RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
exe="${1:-build/tallowin/tallowin}"
runs="${2:-200}"
long_runs="${3:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# 60 analysis years: a 2010 conversion (spread over 2011 and 2012, tax paid from the IRA)
# through an estate tax year of 2069.
cp bench/sixty_years.qvl "$work/sixty.qvl"

"$exe" /silent /input "$work/sixty.qvl" /output "$work/check.txt"
years=$(grep -c '^  20[0-9][0-9] ' "$work/check.txt" || true)
echo "rows in the report: $years (60 years in each of 2 activity and 2 cash flow tables)"

# 60 MB: the scenario followed by a comment line that long.
{
  cat "$work/sixty.qvl"
  printf ';'
  head -c $((60 << 20)) /dev/zero | tr '\0' 'x'
  printf '\r\n'
} >"$work/huge.qvl"
status=0
"$exe" /silent /input "$work/huge.qvl" /output "$work/huge.txt" 2>/dev/null || status=$?
[ "$status" -eq 5 ] || { echo "a 60 MB scenario file gave status $status, not 5" >&2; exit 1; }

# The floor: a C program that does nothing; and the timer, which starts each command itself
# (posix_spawn) so that no shell is timed with it.
printf 'int main(void) { return 0; }\n' >"$work/empty.c"
cc -O2 -o "$work/empty" "$work/empty.c"
cc -O2 -o "$work/spawn_timer" bench/spawn_timer.c
# The floor of any C++ program: the C++ runtime (libstdc++) loaded and one line printed.
printf '#include <iostream>\nint main() { std::cout << "x\\n"; }\n' >"$work/hello.cpp"
c++ -O2 -o "$work/hello" "$work/hello.cpp"

# The commands run alternately, so that all meet the same load on the machine; the figures
# are medians over all runs (the fastest runs are shown too). CPU time is the process's own
# user and system time, steadier than wall time on a loaded machine.
mapfile -t figures < <("$work/spawn_timer" "$runs" "$work/empty" -- "$work/hello" \
  -- "$exe" --help \
  -- -r "$work/out.txt" "$exe" /silent /input "$work/sixty.qvl" /output "$work/out.txt" \
  -- "$exe" /silent /input "$work/huge.qvl" /output "$work/huge.txt")
labels=("empty C program" "C++ hello (libstdc++)" "tallowin --help" "tallowin /silent (60 years)" "60 MB scenario refused")
echo "runs each: $runs, alternating; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-30s %12s %12s %12s\n' "(microseconds)" "wall median" "wall fastest" "CPU median"
for i in "${!labels[@]}"; do
  read -r wall fastest cpu <<<"${figures[$i]}"
  printf '%-30s %12d %12d %12d\n' "${labels[$i]}" "$wall" "$fastest" "$cpu"
done
read -r empty_wall _ empty_cpu <<<"${figures[0]}"
read -r help_wall _ help_cpu <<<"${figures[2]}"
read -r silent_wall _ silent_cpu <<<"${figures[3]}"
awk -v sw="$silent_wall" -v ew="$empty_wall" -v sc="$silent_cpu" -v ec="$empty_cpu" \
  -v hw="$help_wall" -v hc="$help_cpu" 'BEGIN {
  printf "silent run / empty C program: %.2f wall, %.2f CPU (medians)\n", sw / ew, sc / ec
  printf "--help / empty C program:     %.2f wall, %.2f CPU (medians)\n", hw / ew, hc / ec }'

# The longest span a scenario can have, with both reports and the CSV file.
long=tests/data/long_span_every_year_shown.qvl
echo "2015-32767 (30,753 years) with /output and /csv, $long_runs runs:"
# (The program's own lines on standard error, its notes, are left out of the figures.)
for ((i = 0; i < long_runs; i++)); do
  rm -f "$work/long.txt" "$work/long.csv"
  /usr/bin/time -a -o "$work/times.txt" -f "%e s wall  %U s user  %S s system  %M KB peak" \
    "$exe" /silent /input "$long" /output "$work/long.txt" /csv "$work/long.csv" 2>/dev/null
done
sort -n "$work/times.txt" |
  awk '{ print } NR == int((n + 1) / 2) { m = $0 } END { print "median: " m }' n="$long_runs"
