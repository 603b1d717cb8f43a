#!/usr/bin/env bash
# Times the whole process of a silent 60-year run against the same binary printing --help,
# so that the difference is what the analysis adds to the program's own start-up; and the
# refusal of a 60 MB scenario file (far over the 1 MB a scenario file may have).
#   bash bench/silent_run.sh [PATH/TO/tallowin] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
exe="${1:-build/tallowin/tallowin}"
runs="${2:-200}"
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

# The commands run alternately, so that both meet the same load on the machine; the
# figures are medians over all runs (the fastest runs are shown too).
silent=("$exe" /silent /input "$work/sixty.qvl" /output "$work/out.txt")
huge=("$exe" /silent /input "$work/huge.qvl" /output "$work/huge.txt")
help_times=()
silent_times=()
huge_times=()
one_run() {  # prints the wall time of one run in microseconds
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}
for ((i = 0; i < runs; i++)); do
  help_times+=("$(one_run "$exe" --help)")
  silent_times+=("$(one_run "${silent[@]}")")
  huge_times+=("$(one_run "${huge[@]}")")
  rm -f "$work/out.txt"
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
fastest() { printf '%s\n' "$@" | sort -n | head -1; }
help_med=$(median "${help_times[@]}")
silent_med=$(median "${silent_times[@]}")
echo "runs each: $runs, alternating (wall time per process, microseconds)"
printf '%-30s median %8d   fastest %8d\n' "tallowin --help" "$help_med" "$(fastest "${help_times[@]}")"
printf '%-30s median %8d   fastest %8d\n' "tallowin /silent (60 years)" "$silent_med" \
  "$(fastest "${silent_times[@]}")"
printf '%-30s median %8d   fastest %8d\n' "60 MB scenario refused" \
  "$(median "${huge_times[@]}")" "$(fastest "${huge_times[@]}")"
echo "the analysis adds (medians): $((silent_med - help_med)) us"
