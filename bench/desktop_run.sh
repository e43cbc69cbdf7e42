#!/usr/bin/env bash
# Measures whole runs of the desktop window under a virtual display: the time from start to the
# first frame of the game screen (the app logs it), the CPU an idle window uses over 10 s and the
# peak memory. Needs xvfb-run (Debian's xvfb). Usage: bench/desktop_run.sh [build/bin/dravik]
set -euo pipefail
binary=$(realpath "${1:-build/bin/dravik}")
if [ -z "${DISPLAY:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "desktop_run: needs xvfb-run (apt-get install xvfb)" >&2; exit 1; }
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$binary"
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
DRAVIK_SOFTWARE_RENDERER=${DRAVIK_SOFTWARE_RENDERER:-1} "$binary" 2>"$log" &
pid=$!
# The clips are synthesised over the first seconds (the music a slice a frame); idle is measured
# after that.
sleep 8
t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
sleep 10
t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
echo "first frame of the game screen: $(grep -o 'Main scene after [0-9]* ms' "$log" | grep -o '[0-9]* ms')"
awk -v d=$((t1 - t0)) -v t="$(getconf CLK_TCK)" 'BEGIN { printf "idle CPU over 10 s: %.2f %% of one core\n", 100 * d / t / 10 }'
echo "peak memory: $(awk '/VmHWM/ {print $2 " " $3}' "/proc/$pid/status")"
kill -TERM "$pid"
wait "$pid"
