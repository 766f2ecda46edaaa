#!/usr/bin/env bash
# Installs what the build and the tests need and is not yet on this Debian machine.
# Usage: tools/setup.sh [core] [desktop] [web]   (no argument: everything)
set -euo pipefail

groups=("$@")
[ ${#groups[@]} -eq 0 ] && groups=(core desktop web)

packages=()
for g in "${groups[@]}"; do
  case "$g" in
    core) packages+=(build-essential cmake clang clang-format libclang-rt-14-dev libgtest-dev
                     libgmock-dev libbenchmark-dev) ;;
    desktop) packages+=(libsdl2-dev libsdl2-image-dev libstb-dev
                        nlohmann-json3-dev fonts-dejavu-core xvfb xauth
                        dpkg-dev appstream desktop-file-utils groff-base) ;;
    web) packages+=(emscripten nlohmann-json3-dev libstb-dev fonts-dejavu-core chromium python3
                    python3-fonttools python3-brotli) ;;
    *) echo "setup: unknown group '$g' (core, desktop, web)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node.js and npm may come from elsewhere than Debian (Debian's npm conflicts with them): a
# command on PATH counts.
if printf '%s\n' "${groups[@]}" | grep -qx web && ! command -v npm >/dev/null; then
  missing+=(nodejs npm)
fi

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Browser tests drive Debian's chromium through playwright-core, which downloads nothing.
root=$(cd "$(dirname "$0")/.." && pwd)
if printf '%s\n' "${groups[@]}" | grep -qx web && [ -f "$root/platform/web/tests/package.json" ]; then
  if [ ! -d "$root/platform/web/tests/node_modules/playwright-core" ]; then
    (cd "$root/platform/web/tests" && npm ci --no-audit --no-fund --silent)
  fi
fi
