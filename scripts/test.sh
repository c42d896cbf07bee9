#!/usr/bin/env bash
# Builds the test build (address and undefined-behaviour sanitizers) and runs
# every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DADV_SANITIZE=ON -DADV_BENCH=OFF
cmake --build build/test
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir build/test --output-on-failure -j "$(nproc)" --timeout 300 "$@"
