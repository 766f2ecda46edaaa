#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: formatting, the native
# build with warnings as errors, its Debian package through the validators, the same tests
# under address and undefined-behaviour sanitizers (with the soak runs), the fuzzers, and the
# browser build in chromium.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)

"$root/tools/setup.sh"

echo "== format"
git ls-files '*.cc' '*.h' | xargs clang-format --dry-run --Werror

echo "== native build, warnings as errors"
cmake -S . -B build-ci -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNINEFOLD_WERROR=ON >/dev/null
cmake --build build-ci -j "$jobs"
ctest --test-dir build-ci --output-on-failure -j "$jobs" -LE 'soak|fuzz'

echo "== Debian package"
rm -f build-ci/ninefold_*.deb
cpack --config build-ci/CPackConfig.cmake -B build-ci -G DEB >/dev/null
deb=$(echo build-ci/ninefold_*.deb)
echo "$deb: $(stat -c %s "$deb") bytes"
dpkg-deb --field "$deb" Depends Recommends
pkgroot=build-ci/package-root
rm -rf "$pkgroot"
dpkg -x "$deb" "$pkgroot"
desktop-file-validate "$pkgroot/usr/share/applications/ninefold.desktop"
appstreamcli validate --no-net "$pkgroot"/usr/share/metainfo/*.metainfo.xml
# groff's warnings about the man page (-ww: all of them) fail the step.
man_warnings=$(zcat "$pkgroot/usr/share/man/man6/ninefold.6.gz" |
  LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1)
[ -z "$man_warnings" ] || { echo "$man_warnings"; exit 1; }

echo "== sanitizers (address, undefined), with the soak runs"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DNINEFOLD_WERROR=ON -DNINEFOLD_SANITIZE=ON \
  >/dev/null
cmake --build build-asan -j "$jobs"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE fuzz

if [ -x "$root/fuzz/run.sh" ]; then
  echo "== fuzzers"
  "$root/fuzz/run.sh"
fi

if [ -x "$root/tools/web-test.sh" ]; then
  echo "== browser"
  "$root/tools/web-test.sh"
fi
