#!/usr/bin/env bash
# Instructions of one Calculate of each 60-year scenario of calculate_bench, counted by
# callgrind. Unlike times, the counts repeat exactly on a busy machine, so two builds (say
# before and after a change) compare directly.
#   bash bench/calculate_instructions.sh [BUILD] [OTHER_BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
builds=("${1:-build}")
if [[ $# -ge 2 ]]; then builds+=("$2"); fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for build in "${builds[@]}"; do
  for scenario in BM_Contributions60Years BM_RolloverSpreadPaidFromIRA60Years; do
    # A minimum time far below one iteration under callgrind: exactly one calculation, of a
    # scenario not calculated before. Symbols are bound at start-up, so that the count is
    # the calculation's own work.
    LD_BIND_NOW=1 valgrind --tool=callgrind --callgrind-out-file="$work/out" \
      "$build/bench/calculate_bench" --benchmark_filter="^$scenario\$" \
      --benchmark_min_time=0.000001 >/dev/null 2>&1
    count="$(callgrind_annotate --inclusive=yes "$work/out" 2>/dev/null |
      awk '/c_calcs::RothCalcMaster\(corvessa::Owner&\) \[/ && !found { print $1; found = 1 }')"
    printf '%-40s %-36s %12s instructions\n' "$build" "$scenario" "$count"
  done
done
