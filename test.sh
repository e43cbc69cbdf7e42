#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset release -DDRAVIK_WERROR=ON >/dev/null
cmake --build --preset release
ctest --preset release
