#!/usr/bin/env bash
# Builds the browser version as a static site: page, code, wasm, font, manifest, service
# worker and icons in build-web/site (another build folder: NINEFOLD_WEB_BUILD=DIR), without
# the browser tests' hooks. NINEFOLD_WEB_TEST_HOOKS=ON also builds build-web/site-test, the
# same site with them, from the same objects (tools/web-test.sh does).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NINEFOLD_WEB_BUILD:-$root/build-web}

"$root/tools/setup.sh" web
# Debian's emscripten finds its JavaScript tools (acorn) there at -O1 and above.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DNINEFOLD_WERROR=ON \
  -DNINEFOLD_WEB_TEST_HOOKS="${NINEFOLD_WEB_TEST_HOOKS:-OFF}" >/dev/null
cmake --build "$build" -j "${NINEFOLD_JOBS:-$(nproc)}"
echo "web-build: the site is in $build/site"
