#!/usr/bin/env bash
# Times the whole process of the silent what-if runs: a batch of 1,000 generated scenario
# files (/batch, each file calculated and its break-even rate searched), and the default
# 41 x 41 sensitivity map of a 60-year scenario (/sensitivity). The figures are medians over
# the runs, with the fastest run beside them.
#   bash bench/batch_run.sh [PATH/TO/tallowin] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
exe="${1:-build/tallowin/tallowin}"
runs="${2:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/plans"

# 1,000 scenarios: conversions and contributions, paid out over years or as amounts, with
# their rates, amounts and years spread so that no two are alike; from 11 to 60 years.
scenario() {  # n
  local n=$1
  local rollover=$((n % 3 != 0))
  local fixed=$((n % 4 != 0))
  local retire=$((2030 + n % 20))
  local estate=$((retire + 5 + n % 16))
  [ "$rollover" = 1 ] && estate=$((2015 + 11 + n % 50)) && [ "$estate" -le "$retire" ] &&
    retire=$((estate - 3))
  [ "$retire" -le 2027 ] && retire=2028 && estate=$((estate > 2030 ? estate : 2031))
  cat <<QVL
[General]
Ver=QVL2011.10
Name=Bench $n
Optional Line=Generated
DOB Owner=5/5/$((1950 + n % 30))
DOB Spouse=6/6/$((1952 + n % 30))
Min Req ROR=$((3 + n % 4))
[Contributions]
ROR=$((2 + n % 9)).$((n % 10))
Rollover=$([ "$rollover" = 1 ] && echo True || echo False)
IRA Funds 4 Tax=$([ $((n % 2)) = 0 ] && echo True || echo False)
Early W/D Penalty=$([ $((n % 5)) = 0 ] && echo True || echo False)
Rollover Year=2015
Rollover Amt=$((10000 + n * 997))
Spread Tax=False
Nondeductible IRA=$((n % 7 * 1000))
Yearly Contrib=$((1000 + n % 50 * 100))
Start Contrib=2027
Stop Contrib=$((2030 + n % 10))
[Distributions]
Start Retirement=$retire
Dist from Roth=True
Dist Yrs=$((5 + n % 30))
Dist Amt=$((5000 + n % 40 * 500))
Dist Over Fixed Num of Yrs=$([ "$fixed" = 1 ] && echo True || echo False)
[Tax]
Curr Rate=$((15 + n % 25))
Est Rate=$((n % 50))
Retire Rate=$((10 + n % 30))
Bene Rate=$((n % 40))
Est Tax Yr=$estate
QVL
}
for ((n = 0; n < 1000; n++)); do scenario "$n" >"$work/plans/scenario$n.qvl"; done

# The 60-year scenario of bench/silent_run.sh.
cp bench/sixty_years.qvl "$work/sixty.qvl"

batch=("$exe" /silent /batch "$work/plans" /csv "$work/summary.csv")
map=("$exe" /silent /input "$work/sixty.qvl" /sensitivity "$work/map.csv")
status=0
"${batch[@]}" 2>"$work/batch.err" || status=$?
rows=$(($(wc -l <"$work/summary.csv") - 1))
ok=$(grep -c ',OK,' "$work/summary.csv" || true)
echo "batch: $rows rows, $ok calculated, exit status $status"
{ tail -n +2 "$work/summary.csv" | grep -v ",OK," || true; } | cut -d, -f3,4 | sort | uniq -c | sort -rn | head -5
"${map[@]}"
echo "map: $(($(wc -l <"$work/map.csv") - 1)) cells, $(grep -c ',OK,' "$work/map.csv") calculated"

one_run() {  # prints the wall time of one run in milliseconds
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}
batch_times=()
map_times=()
for ((i = 0; i < runs; i++)); do
  batch_times+=("$(one_run "${batch[@]}")")
  map_times+=("$(one_run "${map[@]}")")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
fastest() { printf '%s\n' "$@" | sort -n | head -1; }
echo "runs each: $runs, alternating (wall time per process, milliseconds; $(nproc) cores)"
printf '%-42s median %6d   fastest %6d\n' "/batch of 1,000 files" "$(median "${batch_times[@]}")" \
  "$(fastest "${batch_times[@]}")"
printf '%-42s median %6d   fastest %6d\n' "/sensitivity 41 x 41 of 60 years" \
  "$(median "${map_times[@]}")" "$(fastest "${map_times[@]}")"
