#!/usr/bin/env bash
# Builds the test build (GCC, address and undefined-behaviour sanitizers) and
# runs every test through CTest; arguments go to CTest (scripts/test.sh -R
# Prefs runs the matching tests only). Without arguments it also builds the
# whole tree with clang, warnings as errors (build/clang, which also holds
# the fuzz targets), and gives every fuzz target a short run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs="${ADV_BUILD_JOBS:-$(nproc)}"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DADV_SANITIZE=ON -DADV_BENCH=OFF
cmake --build build/test -j "$jobs"
if [ $# -eq 0 ]; then
  CC=clang CXX=clang++ cmake -S . -B build/clang -G Ninja -DCMAKE_BUILD_TYPE= \
    -DCMAKE_C_FLAGS="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" \
    -DADV_FUZZ=ON -DADV_WERROR=ON -DADV_BENCH=ON
  cmake --build build/clang -j "$jobs"
fi
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir build/test --output-on-failure -j "$(nproc)" --timeout 300 "$@"
if [ $# -eq 0 ]; then
  scripts/fuzz.sh 5
fi
