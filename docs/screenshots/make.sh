#!/usr/bin/env bash
# Remakes the screenshots with the desktop program itself, in English and Russian, and the
# board of all eight colours as colour-blind players see it:
#   docs/screenshots/make.sh BUILD_DIR
set -euo pipefail
here=$(dirname "$0")
program=${1:-build}/platform/sdl/ninefold
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
shoot() {  # SCENE LANG
  { echo "syslang $2"; cat "$here/$1.scn"; } > "$tmp/$1-$2.scn"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
    "$program" --script "$tmp/$1-$2.scn" --screenshot "$here/$1-$2.png" > /dev/null
}
for scene in play options; do
  for lang in en ru; do shoot $scene $lang; done
done
shoot colours en
"$here/../../tools/palette/simulate.py" "$here/colours-en.png" "$here/colours-simulated.png"
