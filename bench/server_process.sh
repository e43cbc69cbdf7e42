# Sourced by the server benchmarks, which set $server (the binary) and $work (their folder).
# start_server ARGS… starts the server on a free port with those arguments, its output in
# $work/server.out and its log added to $work/server.log, and sets $server_pid, and $port once it
# listens.
start_server() {
    "$server" --port 0 "$@" >"$work/server.out" 2>>"$work/server.log" &
    server_pid=$!
    for _ in $(seq 100); do
        grep -q listening "$work/server.out" 2>/dev/null && break
        sleep 0.1
    done
    port=$(sed -n 's/.*:\([0-9]*\)$/\1/p' "$work/server.out")
}
