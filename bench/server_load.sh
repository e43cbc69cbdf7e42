#!/usr/bin/env bash
# Load benchmark of dravik-server: requests per second and 99th-percentile latency of update_hints and
# get_leaders against 10,000 players, on SQLite and on PostgreSQL (skipped when it cannot start).
# Build first (cmake --build --preset release); then run bench/server_load.sh [seconds per run].
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-10}
players=${BENCH_PLAYERS:-10000}
connections=${BENCH_CONNECTIONS:-32}
salt="Dr4vik-S4lt!"
server=build/bin/dravik-server
[ -x "$server" ] || { echo "server_load: build $server first" >&2; exit 1; }
command -v wrk >/dev/null || { echo "server_load: wrk is missing (scripts/setup.sh installs it)" >&2; exit 1; }

work=$(mktemp -d)
server_pid=""
cluster=""
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    [ -n "$cluster" ] && { scripts/pg_cluster.sh stop "$cluster" >/dev/null 2>&1; rm -rf "$cluster"; }
    rm -rf "$work"
}
trap cleanup EXIT

urlencode() {
    local s=$1 out="" c i
    for ((i = 0; i < ${#s}; i++)); do
        c=${s:i:1}
        case $c in
        [A-Za-z0-9._~-]) out+=$c ;;
        *) out+=$(printf '%%%02X' "'$c") ;;
        esac
    done
    printf '%s' "$out"
}

# One upload a player, with the statistics that set their rating: a curl config of 10,000 requests.
write_seed_config() {
    local port=$1 ratings=200 r uid
    local -a bodies
    for ((r = 0; r < ratings; r++)); do
        local stats="{\"status\":\"ok\",\"st\":[],\"pr\":$((1000 + 5 * r))}"
        local hash
        hash=$(printf '%s%s' "$stats" "$salt" | openssl md5 -binary | base64)
        bodies[r]="stats=$(urlencode "$stats")&hash=$(urlencode "$hash")"
    done
    for ((uid = 1; uid <= players; uid++)); do
        [ "$uid" -gt 1 ] && echo next
        printf 'url = "http://127.0.0.1:%s/php/save_info.php?"\ndata = "uid=%s&%s"\n' \
            "$port" "$uid" "${bodies[uid % ratings]}"
        printf 'silent\nfail\noutput = "/dev/null"\n'
    done >"$work/seed.curl"
}

source bench/server_process.sh

stop_server() {
    kill "$server_pid" && wait "$server_pid" || true
    server_pid=""
}

# Prints "requests/s p99" of one wrk run.
measure() {
    wrk -t4 -c"$connections" -d"${seconds}s" --latency "$@" >"$work/wrk.txt"
    local rps p99
    rps=$(awk '/^Requests\/sec:/ {print $2}' "$work/wrk.txt")
    p99=$(awk '$1 == "99%" {print $2}' "$work/wrk.txt")
    printf '%10s %10s' "$rps" "$p99"
}

run_backend() {
    local name=$1
    shift
    local port=""
    start_server "$@"
    [ -n "$port" ] || { echo "server_load: $name server did not start: $(cat "$work/server.log")" >&2; return 1; }
    write_seed_config "$port"
    curl --parallel --parallel-max 16 -K "$work/seed.curl" 2>"$work/seed.err" ||
        { echo "server_load: seeding the players failed" >&2; return 1; }
    local board
    board=$(curl -s "http://127.0.0.1:$port/php/get_leaders.php?cnt=1&")
    printf '%-11s' "$name"
    BENCH_PLAYERS=$players measure -s bench/update_hints.lua "http://127.0.0.1:$port/"
    printf '   '
    measure "http://127.0.0.1:$port/php/get_leaders.php?cnt=50&"
    printf '   %s\n' "$board"
    stop_server
}

echo "dravik-server load: $players players, $connections connections, ${seconds}s per run, $(nproc) cores"
printf '%-11s %10s %10s   %10s %10s   %s\n' "storage" "hints/s" "p99" "leaders/s" "p99" "best player"
run_backend SQLite --db "$work/players.db"
# A folder of its own: as root the cluster runs as another user, who cannot enter $work.
cluster=$(mktemp -d)
if connection=$(scripts/pg_cluster.sh start "$cluster" 2>/dev/null); then
    run_backend PostgreSQL --postgres "$connection"
else
    echo "PostgreSQL  skipped: the private cluster did not start"
    rm -rf "$cluster"
    cluster=""
fi
