#!/usr/bin/env bash
# Remakes the screenshots with the desktop program itself, in English and Russian:
#   docs/screenshots/make.sh BUILD_DIR
set -euo pipefail
here=$(dirname "$0")
program=${1:-build}/platform/sdl/ninefold
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for scene in play options; do
  for lang in en ru; do
    { echo "syslang $lang"; cat "$here/$scene.scn"; } > "$tmp/$scene-$lang.scn"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
      "$program" --script "$tmp/$scene-$lang.scn" --screenshot "$here/$scene-$lang.png" > /dev/null
  done
done
