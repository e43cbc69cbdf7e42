#!/usr/bin/env bash
# The size of dravik-server's SQLite write-ahead log under a steady upload load, and after the server
# is killed (kill -9) and started again. Prints the largest log seen during the load and after the
# restart. Build first (cmake --build --preset release); then run bench/sqlite_wal.sh [seconds]
# [server binary] (default 300 s and build/bin/dravik-server).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-300}
server=${2:-build/bin/dravik-server}
salt="Dr4vik-S4lt!"
[ -x "$server" ] || { echo "sqlite_wal: build $server first" >&2; exit 1; }
command -v wrk >/dev/null || { echo "sqlite_wal: wrk is missing (scripts/setup.sh installs it)" >&2; exit 1; }

work=$(mktemp -d)
server_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill -9 "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

source bench/server_process.sh

wal_bytes() { stat -c %s "$work/players.db-wal" 2>/dev/null || echo 0; }

# Samples the log's size every 0.2 s until the file $work/stop appears; prints the largest.
sample_wal() {
    local largest=0 size
    while [ ! -e "$work/stop" ]; do
        size=$(wal_bytes)
        [ "$size" -gt "$largest" ] && largest=$size
        sleep 0.2
    done
    echo "$largest"
}

# About 8 KB of history, the same for every upload; its hash covers the text and the salt only.
history='{"gh":['
while [ ${#history} -lt 8000 ]; do history+='{"pon":"Player","ptn":"Computer","egs":1,"gt":95.5},'; done
history="${history%,}]}"
hash=$(printf '%s%s' "$history" "$salt" | openssl md5 -binary | base64)
body="history=$(printf '%s' "$history" | od -An -v -tx1 | tr -d ' \n' | sed 's/../%&/g')&hash=$(printf '%s' "$hash" | od -An -v -tx1 | tr -d ' \n' | sed 's/../%&/g')"

start_server --db "$work/players.db" --log-level warning
[ -n "$port" ] || { echo "sqlite_wal: the server did not start: $(cat "$work/server.log")" >&2; exit 1; }
sample_wal >"$work/during" &
sampler=$!
BENCH_PLAYERS=10000 BENCH_UPLOAD_BODY="$body" \
    wrk -t4 -c32 -d"${seconds}s" -s bench/save_info.lua "http://127.0.0.1:$port/" >"$work/wrk.txt"
touch "$work/stop"
wait "$sampler"
uploads=$(awk '/requests in/ {print $1}' "$work/wrk.txt")
rps=$(awk '/^Requests\/sec:/ {print $2}' "$work/wrk.txt")
before_kill=$(wal_bytes)
kill -9 "$server_pid"
wait "$server_pid" 2>/dev/null || true
server_pid=""
after_kill=$(wal_bytes)

rm -f "$work/stop"
start_server --db "$work/players.db" --log-level warning
sample_wal >"$work/after" &
sampler=$!
sleep 5
curl -s "http://127.0.0.1:$port/php/update_hints.php?uid=1&" >/dev/null
sleep 1
touch "$work/stop"
wait "$sampler"

mib() { awk -v b="$1" 'BEGIN {printf "%.1f MiB", b / 1048576}'; }
echo "dravik-server SQLite log: ${seconds}s of uploads ($uploads uploads of ${#body} bytes, $rps/s, 32 connections)"
echo "  largest log during the load:   $(mib "$(cat "$work/during")")"
echo "  log when killed:               $(mib "$before_kill") (left on disk: $(mib "$after_kill"))"
echo "  largest log after the restart: $(mib "$(cat "$work/after")"), 5 s later: $(mib "$(wal_bytes)")"
