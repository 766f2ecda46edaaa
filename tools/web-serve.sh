#!/usr/bin/env bash
# Serves the browser version on this machine only, for a local try: tools/web-serve.sh [PORT]
# (8080 unless given), then open http://127.0.0.1:PORT/ . Builds it first when it is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NINEFOLD_WEB_BUILD:-$root/build-web}
port=${1:-8080}

[ -f "$build/site/index.html" ] || "$root/tools/web-build.sh"
echo "web-serve: http://127.0.0.1:$port/  (Ctrl-C stops it)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$build/site"
