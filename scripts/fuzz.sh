#!/usr/bin/env bash
# Builds the libFuzzer targets with clang++ and runs each for a fixed time from its seed
# corpus in fuzz/corpus/. New inputs found during the run stay in a scratch folder; a
# crash, hang, leak or sanitizer report stops the script with the failing input kept there.
#
#   bash scripts/fuzz.sh [seconds per target, default 20] [build folder, default build-fuzz]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
build=${2:-build-fuzz}
targets=(profile_file_fuzz scenario_fuzz command_line_fuzz)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVANTRELL_BUILD_FUZZ=ON -DVANTRELL_BUILD_GUI=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

work=$(mktemp -d)
keep=0
trap '[ "$keep" = 1 ] || rm -rf "$work"' EXIT
for target in "${targets[@]}"; do
  mkdir -p "$work/$target/corpus"
  cp fuzz/corpus/"$target"/* "$work/$target/corpus/"
  echo "== $target: ${seconds} s"
  if ! UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$work/$target/" "$work/$target/corpus" \
      >"$work/$target/log" 2>&1; then
    keep=1
    tail -n 60 "$work/$target/log"
    echo "$target failed; the input and the log are in $work/$target/" >&2
    exit 1
  fi
  grep -E "^stat::number_of_executed_units|^Done" "$work/$target/log" || true
done
