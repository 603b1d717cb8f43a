#!/usr/bin/env bash
# Checks that the program's includes point down its layers, builds and runs every test,
# then builds again with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test
# again, then runs the fuzz targets briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
# setup.sh has installed poppler-utils: the checks that read printed PDF files back must run.
export VANTRELL_REQUIRE_POPPLER=1

bash scripts/check_layers.sh

# Line tables are debug information enough for the tests' stack traces, and much quicker to
# build than the full kind.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
# The Debian package: built, its dependencies found from the program's Qt libraries, and no
# error from lintian (its warnings are listed).
(cd build && cpack -G DEB > /dev/null)
dpkg-deb -f build/vantrell_*.deb Depends | grep -q 'libqt6widgets6'
lintian --fail-on error --tag-display-limit 0 build/vantrell_*.deb

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTRELL_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="-g1"
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

# Fuzzing: each libFuzzer target for 20 seconds from its seed corpus (about a minute in all).
bash scripts/fuzz.sh 20 build-fuzz
