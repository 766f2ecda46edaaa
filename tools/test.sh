#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: formatting, the native
# build with warnings as errors, the same tests under address and undefined-behaviour
# sanitizers (with the soak runs), the fuzzers, and the browser build in chromium.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)

"$root/tools/setup.sh"

echo "== format"
git ls-files '*.cc' '*.h' | xargs clang-format --dry-run --Werror

echo "== native build, warnings as errors"
cmake -S . -B build-ci -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNINEFOLD_WERROR=ON >/dev/null
cmake --build build-ci -j "$jobs"
ctest --test-dir build-ci --output-on-failure -j "$jobs" -LE 'soak|fuzz'

echo "== sanitizers (address, undefined), with the soak runs"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DNINEFOLD_WERROR=ON -DNINEFOLD_SANITIZE=ON \
  >/dev/null
cmake --build build-asan -j "$jobs"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE fuzz

if [ -x "$root/fuzz/run.sh" ]; then
  echo "== fuzzers"
  "$root/fuzz/run.sh"
fi

if [ -x "$root/tools/web-test.sh" ]; then
  echo "== browser"
  "$root/tools/web-test.sh"
fi
