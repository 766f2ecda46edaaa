#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window. Without a display it
# says so and plays a short scripted game on the headless host instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

"$root/tools/setup.sh" core desktop
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"

if [ -x build/platform/sdl/ninefold ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec build/platform/sdl/ninefold "$@"
fi

if [ -x build/platform/sdl/ninefold ]; then
  echo "No display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so no window can open."
  echo "On a desktop run: build/platform/sdl/ninefold"
  echo "For phones and browsers: tools/web-build.sh && tools/web-serve.sh"
  echo
fi
echo "A short scripted game on the headless host:"
build/platform/headless/ninefold-script tools/demo.scn
