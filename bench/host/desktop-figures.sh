#!/usr/bin/env bash
# The desktop host's figures: builds the Release tree in build-perf (another folder:
# NINEFOLD_PERF_BUILD=DIR) and runs ninefold-desktop-figures, which prints start-up time,
# frame cost and peak memory of the game beside those of sdl-floor, then the idle game's CPU
# share and heap allocations in a window of an X server (Xvfb, started here when there is
# no display). Figures only: it never fails on a time.
#
#   bench/host/desktop-figures.sh [--runs 20] [--script-runs 3] [--idle-seconds 5]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${NINEFOLD_PERF_BUILD:-$root/build-perf}

"$root/tools/setup.sh" core desktop
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DNINEFOLD_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)" \
  --target ninefold sdl-floor ninefold-desktop-figures ninefold_game_script \
  ninefold-idle-allocations >/dev/null
# From the top of the tree, so that the commands it prints read as typed there.
cd "$root"
b=$(realpath --relative-to="$root" "$build")
x=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  x=(xvfb-run -a -s "-screen 0 1280x900x24")
fi
exec "${x[@]}" "$b/bench/host/ninefold-desktop-figures" --game "$b/platform/sdl/ninefold" \
  --floor "$b/bench/host/sdl-floor" --script "$b/bench/host/game.scn" \
  --idle-allocations "$b/bench/host/ninefold-idle-allocations" "$@"
