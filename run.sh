#!/usr/bin/env bash
# Installs what is missing, builds the game and opens its window (without a display it starts the
# terminal game instead). Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/bin/dravik "$@"
