#!/usr/bin/env bash
# Fuzzes the picture decoder for a bounded time: builds the libFuzzer target with clang and the
# address and undefined-behaviour sanitizers (build/fuzz), seeds it with pictures the game paints
# itself, and runs it for SECONDS (default 120). A crash leaves its input in build/fuzz/findings and
# ends the script with the fuzzer's exit code.
#
#   bench/fuzz_pictures.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-120}"
build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DDRAVIK_FUZZ=ON -DDRAVIK_SANITIZE=ON -DDRAVIK_BUILD_TESTS=OFF -DDRAVIK_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target dravik_picture_fuzz dravik-art-preview

corpus="$build/corpus"
findings="$build/findings"
mkdir -p "$corpus" "$findings"
if [ -z "$(ls -A "$corpus")" ]; then
    "$build/bin/dravik-art-preview" "$build/art" >/dev/null
    # The smallest of the game's own pictures: PNG seeds the fuzzer turns into damaged and hostile ones.
    find "$build/art" -name '*.png' -size -8k | head -n 40 | xargs -r cp -t "$corpus"
fi
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/bin/dravik_picture_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$corpus"
