#!/usr/bin/env bash
# Fuzzes the picture decoder for a bounded time: builds the libFuzzer target with clang and the
# address and undefined-behaviour sanitizers (build/fuzz), seeds it with small PNG and JPEG files and
# runs it for SECONDS (default 120). A crash leaves its input in build/fuzz/findings and ends the
# script with the fuzzer's exit code. The system's libpng and libjpeg-turbo are not instrumented: the
# sanitizers watch our side of the decoder, and a crash inside a library still ends the run.
#
#   bench/fuzz_pictures.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-120}"
build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DDRAVIK_FUZZ=ON -DDRAVIK_SANITIZE=ON -DDRAVIK_BUILD_TESTS=OFF -DDRAVIK_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target dravik_picture_fuzz dravik_picture_seeds

corpus="$build/corpus"
findings="$build/findings"
mkdir -p "$corpus" "$findings"
[ -n "$(ls -A "$corpus")" ] || "$build/bin/dravik_picture_seeds" "$corpus"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/bin/dravik_picture_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$corpus"
