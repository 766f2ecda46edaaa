#!/usr/bin/env bash
# Builds the browser version and plays it in Debian's chromium (found on PATH, or set
# CHROMIUM) on a phone-sized touch screen, through playwright-core and node's test runner.
# The tests play build-web/site-test, the site with their hooks, and check that the
# released build-web/site has none. Screenshots are kept in build-web/test-artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NINEFOLD_WEB_BUILD:-$root/build-web}
tests=$root/platform/web/tests

NINEFOLD_WEB_TEST_HOOKS=ON "$root/tools/web-build.sh"  # also installs playwright-core
rm -rf "$build/test-artifacts"
cd "$tests"
# A test that hangs fails after two minutes (the slowest takes about 3 s).
NINEFOLD_SITE="$build/site-test" NINEFOLD_RELEASED_SITE="$build/site" \
  NINEFOLD_ARTIFACTS="$build/test-artifacts" \
  node --test --test-timeout=120000 ./*.test.mjs
