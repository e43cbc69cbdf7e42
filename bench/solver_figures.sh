#!/usr/bin/env bash
# The perfect-play engine's figures on the desktop and in WebAssembly (node), one JSON line each:
# the Grandmaster's time per move, the search's positions per second and the review of a 40-move
# game. Builds what is missing first.
#   bench/solver_figures.sh [GAMES_PER_OPPONENT]
set -euo pipefail
cd "$(dirname "$0")/.."
games="${1:-40}"
[ -d build ] || cmake --preset release >/dev/null
cmake --build --preset release --target dravik_solver_figures >/dev/null
[ -d build/web ] || cmake --preset web >/dev/null
cmake --build --preset web --target dravik_solver_figures >/dev/null
echo "native: $(build/bin/dravik_solver_figures "$games")"
echo "wasm:   $(node build/web/bench/dravik_solver_figures.js "$games")"
