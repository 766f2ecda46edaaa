#!/usr/bin/env bash
# Builds the fuzz targets with clang (coverage, address, undefined-behaviour and float-cast
# sanitizers over the whole game) and runs each for a bounded time from its seed corpus.
# Usage: fuzz/run.sh [SECONDS]   (default 20 per target; e.g. 3600 for an hour)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
seconds=${1:-20}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DNINEFOLD_SANITIZE=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
  -DNINEFOLD_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build "$build" -j "$(nproc)" --target ninefold_fuzzers
ctest --test-dir "$build" -L fuzz --output-on-failure -j "$(nproc)"
