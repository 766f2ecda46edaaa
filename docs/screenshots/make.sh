#!/usr/bin/env bash
# Remakes the screenshots with the desktop program itself, in English and Russian, in a
# window upright (450 x 800), lying (1280 x 720, the wide arrangement) and near square (a
# tablet lying, 1024 x 768, the square arrangement), and the board of all eight colours as
# colour-blind players see it:
#   docs/screenshots/make.sh BUILD_DIR
set -euo pipefail
here=$(dirname "$0")
program=${1:-build}/platform/sdl/ninefold
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# shoot SCENE LANG NAME HEIGHT [SCRIPT LINE...]: the scene in that language, the lines first.
shoot() {
  local scene=$1 lang=$2 name=$3 height=$4
  shift 4
  { echo "syslang $lang"; printf '%s\n' "$@"; cat "$here/$scene.scn"; } > "$tmp/$name.scn"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
    "$program" --script "$tmp/$name.scn" --height "$height" \
    --screenshot "$here/$name.png" > /dev/null
}
for scene in play options; do
  for lang in en ru; do
    shoot $scene $lang "$scene-$lang" 800
    # Lying, the camera keeps the wide content's height, as the window does at 16:9.
    shoot $scene $lang "$scene-wide-$lang" 720 "aspect 1.7777778" "widthorheight 1"
    # Near square, the camera keeps the square content's height as well.
    shoot $scene $lang "$scene-square-$lang" 768 "aspect 1.3333333" "widthorheight 1"
  done
done
shoot colours en colours-en 800
"$here/../../tools/palette/simulate.py" "$here/colours-en.png" "$here/colours-simulated.png"
