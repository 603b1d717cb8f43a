#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds the program and runs the silent analysis of an
# example scenario, then prints the report file.
#   bash scripts/run_example.sh [SCENARIO.qvl]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
scenario="${1:-examples/rollover_ira_funds_penalty.qvl}"
report="${TMPDIR:-/tmp}/tallowin_example_report.txt"

# A first configuration builds Release; an existing build folder keeps its own type.
if [ -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja >/dev/null
else
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build --target tallowin -j "$(nproc)"

rm -f "$report"  # the silent run appends; start from an empty file
status=0
build/tallowin/tallowin /silent /input "$scenario" /output "$report" || status=$?
if [ "$status" -ne 0 ]; then
  echo "tallowin ended with exit status $status (see: build/tallowin/tallowin --help)" >&2
  exit "$status"
fi
echo "== $report (from $scenario) =="
cat "$report"
