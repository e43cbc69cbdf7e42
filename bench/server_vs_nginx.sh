#!/usr/bin/env bash
# dravik-server beside nginx serving the same 2 KB static file from the same folder, with the same
# number of threads / worker processes: requests per second, 99th-percentile latency and CPU time
# per 1,000 requests at 256 connections; then the worst probe time while 1,000 slow connections are
# held open, and while hostile requests pour in, with each server's peak resident memory.
# Build first (cmake --build --preset release); then run bench/server_vs_nginx.sh [seconds per run].
# BENCH_SERVER names another dravik-server binary (an older build, to compare), BENCH_THREADS the
# threads / workers (2).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-10}
threads=${BENCH_THREADS:-2}
server=${BENCH_SERVER:-build/bin/dravik-server}
[ -x "$server" ] || { echo "server_vs_nginx: build $server first" >&2; exit 1; }
for tool in wrk nginx python3; do
    command -v "$tool" >/dev/null || { echo "server_vs_nginx: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done

work=$(mktemp -d)
chmod 755 "$work"
server_pid=""
nginx_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
    [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The site: a 2 KB file under a content-hashed name, with the forms the browser build makes beside it.
mkdir -p "$work/site"
file=tile.3f9a0c1b2d4e.js
head -c 2048 /dev/urandom | base64 -w 64 | head -c 2048 >"$work/site/$file"
gzip -9 -k "$work/site/$file"
brotli -k "$work/site/$file"

source bench/server_process.sh
start_server --db "$work/players.db" --static "$work/site" --io-threads "$threads" --threads 8 --log-level warning
server_port=$port

nginx_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat >"$work/nginx.conf" <<CONF
$( [ "$(id -u)" -eq 0 ] && echo "user root;" )
daemon off;
worker_processes $threads;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events { worker_connections 4096; }
http {
    access_log off;
    sendfile on;
    tcp_nopush on;
    keepalive_timeout 30s;
    client_header_timeout 10s;
    gzip_static on;
    client_body_temp_path $work/body;
    proxy_temp_path $work/proxy;
    fastcgi_temp_path $work/fastcgi;
    uwsgi_temp_path $work/uwsgi;
    scgi_temp_path $work/scgi;
    types { application/javascript js; }
    server {
        listen 127.0.0.1:$nginx_port;
        root $work/site;
        etag on;
    }
}
CONF
nginx -p "$work" -c "$work/nginx.conf" -e "$work/nginx-error.log" &
nginx_pid=$!
sleep 0.5

# The processes of a server: dravik-server's one, or nginx's master and workers.
pids_of() { if [ "$1" = nginx ]; then echo "$nginx_pid $(pgrep -P "$nginx_pid" | tr '\n' ' ')"; else echo "$server_pid"; fi; }
cpu_ticks() { local t=0 p; for p in $(pids_of "$1"); do t=$((t + $(awk '{print $14 + $15}' "/proc/$p/stat"))); done; echo "$t"; }
peak_rss_kib() { local t=0 p; for p in $(pids_of "$1"); do t=$((t + $(awk '/VmHWM/ {print $2}' "/proc/$p/status"))); done; echo "$t"; }
port_of() { if [ "$1" = nginx ]; then echo "$nginx_port"; else echo "$server_port"; fi; }

echo "dravik-server beside nginx: a 2 KB file, $threads threads / workers each, ${seconds}s per run, $(nproc) cores"
printf '%-14s %12s %10s %16s\n' "server" "requests/s" "p99" "CPU ms / 1000"
for name in dravik-server nginx; do
    before=$(cpu_ticks "$name")
    wrk -t4 -c256 -d"${seconds}s" --latency "http://127.0.0.1:$(port_of "$name")/$file" >"$work/wrk.txt"
    after=$(cpu_ticks "$name")
    requests=$(awk '/requests in/ {print $1}' "$work/wrk.txt")
    printf '%-14s %12s %10s %16s\n' "$name" "$(awk '/^Requests\/sec:/ {print $2}' "$work/wrk.txt")" \
        "$(awk '$1 == "99%" {print $2}' "$work/wrk.txt")" \
        "$(awk -v t=$((after - before)) -v r="$requests" -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.2f", t * 1000 / hz / r * 1000}')"
done

# The slow connections are held past both servers' head time-out (10 s), so that the probe also
# runs while they are all cut off at once and come back.
slow_seconds=$((seconds > 15 ? seconds : 15))
for mode in slow attacks; do
    echo "probe every 50 ms while $( [ $mode = slow ] && echo "1,000 slow connections are held open" || echo "200 connections send hostile requests" ):"
    for name in dravik-server nginx; do
        printf '  %-14s %s  peak memory %s MiB\n' "$name" \
            "$(python3 bench/hostile_clients.py "$mode" "$(port_of "$name")" "/$file" \
                --seconds "$( [ $mode = slow ] && echo "$slow_seconds" || echo "$seconds")")" \
            "$(( $(peak_rss_kib "$name") / 1024 ))"
    done
done
