#!/usr/bin/env bash
# Installs every build and test dependency from Debian's packages, and any further packages named
# as arguments (scripts/setup_bench.sh names the benchmarks' own). Idempotent and quiet when
# everything is already there; uses sudo when not run as root.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
    libsdl2-dev libsdl2-ttf-dev libcurl4-openssl-dev libstb-dev fonts-dejavu-core xvfb
    libpng-dev libjpeg62-turbo-dev libclang-rt-14-dev
    libcpp-httplib-dev libssl-dev zlib1g-dev libbrotli-dev libsqlite3-dev libpq-dev postgresql wrk curl
    libboost1.74-dev nginx openssl brotli
    libstb-dev fonts-dejavu-core libnotify-bin
    emscripten fonttools python3 python3-brotli chromium
    dpkg-dev file desktop-file-utils appstream man-db groff-base systemd
    "$@"
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "setup: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
        sudo="sudo"
    fi
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The browser tests' npm packages, as the lock file pins them (they need Node.js 20 or later).
web="$(dirname "$0")/../web"
if ! cmp -s "$web/package-lock.json" "$web/node_modules/.installed-lock.json"; then
    echo "setup: installing the browser tests' npm packages"
    (cd "$web" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    cp "$web/package-lock.json" "$web/node_modules/.installed-lock.json"
fi
