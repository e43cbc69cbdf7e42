#!/usr/bin/env bash
# Installs what is missing, builds everything (the desktop and the browser build) and runs every
# test, the browser suite included.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset release -DDRAVIK_WERROR=ON >/dev/null
cmake --build --preset release
cmake --preset web -DDRAVIK_WERROR=ON >/dev/null
cmake --build --preset web
ctest --preset release
