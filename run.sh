#!/usr/bin/env bash
# Installs what is missing, builds the game and opens its window (without a display it starts the
# terminal game instead). Arguments go to the game.
#
# ./run.sh --web builds the browser build instead and serves it, with the game server's API, on
# 127.0.0.1 (port 8080, or DRAVIK_SERVER_PORT; 0 picks a free one); open the address it prints.
# Further arguments go to dravik-server.
#
# ./run.sh --package builds the release and the browser build and packs them as a Debian package in
# build/package.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset release >/dev/null
if [ "${1:-}" = "--package" ]; then
    cmake --build --preset release
    cmake --preset web >/dev/null
    cmake --build --preset web
    cpack --config build/CPackConfig.cmake -B build/package
    exit
fi
if [ "${1:-}" = "--web" ]; then
    shift
    cmake --build --preset release --target dravik-server
    cmake --preset web >/dev/null
    cmake --build --preset web
    echo "The game is served at the address below; open it in a browser (add vk.html or ok.html for the"
    echo "emulated VK or OK page, e.g. vk.html?uid=77). Ctrl+C stops the server."
    exec build/bin/dravik-server --host 127.0.0.1 --port "${DRAVIK_SERVER_PORT:-8080}" \
        --static build/web/site --db build/web/dravik-server.db "$@"
fi
cmake --build --preset release
exec build/bin/dravik "$@"
