#!/usr/bin/env bash
# Times the whole process of a silent 60-year run against the same binary printing --help,
# so that the difference is what the analysis adds to the program's own start-up.
#   bash bench/silent_run.sh [PATH/TO/tallowin] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
exe="${1:-build/tallowin/tallowin}"
runs="${2:-200}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# 60 analysis years: a 2010 conversion (spread over 2011 and 2012, tax paid from the IRA)
# through an estate tax year of 2069.
cat > "$work/sixty.qvl" <<'QVL'
[General]
Ver=QVL2011.10
Name=Sixty Years
Optional Line=Bench scenario
DOB Owner=5/5/1965
DOB Spouse=6/6/1966
Min Req ROR=5
[Contributions]
ROR=6
Rollover=True
IRA Funds 4 Tax=True
Early W/D Penalty=False
Rollover Year=2010
Rollover Amt=250,000
Spread Tax=True
Nondeductible IRA=10,000
Yearly Contrib=0
[Distributions]
Start Retirement=2035
Dist from Roth=True
Dist Yrs=40
Dist Amt=0
Dist Over Fixed Num of Yrs=True
[Tax]
Curr Rate=28
Est Rate=40
Retire Rate=25
Bene Rate=28
Est Tax Yr=2069
QVL

"$exe" /silent /input "$work/sixty.qvl" /output "$work/check.txt"
years=$(grep -c '^  20[0-9][0-9] ' "$work/check.txt" || true)
echo "rows in the report: $years (60 years in each of 2 activity and 2 cash flow tables)"

# Wall time of every run; the mean and the fastest run (the fastest is the least disturbed by
# other work on the machine).
time_runs() {  # prints "MEAN_US MIN_US"
  local start end total=0 min=""
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    local us=$(((end - start) / 1000))
    total=$((total + us))
    if [ -z "$min" ] || [ "$us" -lt "$min" ]; then min=$us; fi
  done
  echo "$((total / runs)) $min"
}

silent=("$exe" /silent /input "$work/sixty.qvl" /output "$work/out.txt")
read -r help_mean help_min < <(time_runs "$exe" --help)
read -r silent_mean silent_min < <(time_runs "${silent[@]}")
echo "runs each: $runs (wall time per process, microseconds)"
printf '%-30s mean %8d   fastest %8d\n' "tallowin --help" "$help_mean" "$help_min"
printf '%-30s mean %8d   fastest %8d\n' "tallowin /silent (60 years)" "$silent_mean" "$silent_min"
echo "the analysis adds (fastest runs): $((silent_min - help_min)) us"

# CPU time per process, when perf is installed.
if command -v perf >/dev/null 2>&1; then
  for label in help silent; do
    if [ "$label" = help ]; then cmd=("$exe" --help); else cmd=("${silent[@]}"); fi
    ms=$(perf stat -r "$runs" -x, -e task-clock "${cmd[@]}" 2>&1 >/dev/null | tail -1 | cut -d, -f1)
    echo "CPU time per process ($label): $ms ms (perf stat task-clock)"
  done
fi
