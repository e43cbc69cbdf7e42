#!/usr/bin/env bash
# Installs what is missing, builds everything (the desktop build with GCC and with Clang, and the
# browser build) and runs every test, the browser suite included.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset release -DDRAVIK_WERROR=ON >/dev/null
cmake --build --preset release
cmake --preset clang -DDRAVIK_WERROR=ON >/dev/null
cmake --build --preset clang
cmake --preset web -DDRAVIK_WERROR=ON >/dev/null
cmake --build --preset web
ctest --preset release
# The Clang build runs the same tests but the browser suite, which tests the browser build.
ctest --preset clang -E '^dravik_browser_tests$'
