#!/usr/bin/env bash
# The desktop host's figures: builds the Release tree in build-perf (another folder:
# NINEFOLD_PERF_BUILD=DIR) and runs ninefold-desktop-figures, which prints start-up time,
# frame cost and peak memory of the game beside those of sdl-floor. Figures only: it never
# fails on a time.
#
#   bench/host/desktop-figures.sh [--runs 20] [--script-runs 3]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${NINEFOLD_PERF_BUILD:-$root/build-perf}

"$root/tools/setup.sh" core desktop
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DNINEFOLD_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)" \
  --target ninefold sdl-floor ninefold-desktop-figures ninefold_game_script >/dev/null
# From the top of the tree, so that the commands it prints read as typed there.
cd "$root"
b=$(realpath --relative-to="$root" "$build")
exec "$b/bench/host/ninefold-desktop-figures" --game "$b/platform/sdl/ninefold" \
  --floor "$b/bench/host/sdl-floor" --script "$b/bench/host/game.scn" "$@"
