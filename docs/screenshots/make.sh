#!/usr/bin/env bash
# Remakes the screenshots with the desktop program itself, in English and Russian, in a
# window upright (450 x 800) and lying (1280 x 720, the wide arrangement):
#   docs/screenshots/make.sh BUILD_DIR
set -euo pipefail
here=$(dirname "$0")
program=${1:-build}/platform/sdl/ninefold
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# shot NAME HEIGHT [SCRIPT LINE...]: each scene in both languages, the lines first.
shot() {
  local suffix=$1 height=$2
  shift 2
  for scene in play options; do
    for lang in en ru; do
      { echo "syslang $lang"; printf '%s\n' "$@"; cat "$here/$scene.scn"; } > "$tmp/$scene.scn"
      SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
        "$program" --script "$tmp/$scene.scn" --height "$height" \
        --screenshot "$here/$scene$suffix-$lang.png" > /dev/null
    done
  done
}
shot "" 800
# Lying, the camera keeps the wide content's height, as the window does at 16:9.
shot -wide 720 "aspect 1.7777778" "widthorheight 1"
