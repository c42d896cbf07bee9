#!/usr/bin/env bash
# Builds a release build and starts the game with the built-in content.
# Arguments are passed to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DADV_TESTS=OFF -DADV_BENCH=OFF
cmake --build build/release
exec build/release/adv "$@"
