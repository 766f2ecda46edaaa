#!/usr/bin/env bash
# The browser figures: builds the site with tools/web-build.sh into build-perf-web (another
# folder: NINEFOLD_WEB_PERF_BUILD=DIR), prints the sizes of index.wasm and index.js, raw and
# gzip -9, then the time from navigation to the first drawn frame in headless chromium,
# beside empty.html, and the page at rest: main-thread time a second and canvas calls a
# frame (figures.mjs). Serves on 127.0.0.1 only. Figures only: it never fails
# on a time.
#
#   bench/web/figures.sh [LOADS]     (20 loads of each page unless given)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${NINEFOLD_WEB_PERF_BUILD:-$root/build-perf-web}

# tools/web-build.sh also installs playwright-core (tools/setup.sh).
NINEFOLD_WEB_BUILD=$build "$root/tools/web-build.sh" >/dev/null
cd "$root"
site=$(realpath --relative-to="$root" "$build/site")

# What a first visit fetches before the first frame: the page (the buttons' icons inside it),
# the code and the font (WOFF2, compressed already, counts as it is).
first_load() {
  local total=0 f n
  for f in index.html index.js index.wasm DejaVuSans.woff2 DejaVuSans.ttf; do
    [ -f "$site/$f" ] || continue
    if [[ $f == *.woff2 ]]; then
      n=$(stat -c %s "$site/$f")
    else
      n=$(gzip -9c "$site/$f" | wc -c)
    fi
    echo "#   $f $n bytes"
    total=$((total + n))
  done
  echo "web_first_load_gzip_bytes $total bytes"
  echo "# aim: web_first_load_gzip_bytes <= 153600 bytes (150 KB)"
}

echo "# machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "# sizes of the built site ($site): stat -c %s FILE; gzip -9c FILE | wc -c"
raw=0
packed=0
for f in index.wasm index.js; do
  name=web_${f/./_}
  size=$(stat -c %s "$site/$f")
  gz=$(gzip -9c "$site/$f" | wc -c)
  echo "${name}_bytes $size bytes"
  echo "${name}_gzip_bytes $gz bytes"
  raw=$((raw + size))
  packed=$((packed + gz))
done
echo "web_code_bytes $raw bytes"
echo "web_code_gzip_bytes $packed bytes"
first_load
echo
echo "# node bench/web/figures.mjs $site ${1:-20}"
node bench/web/figures.mjs "$site" "${1:-20}"
