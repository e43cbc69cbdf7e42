#!/usr/bin/env bash
# A private PostgreSQL cluster for tests and benchmarks, kept entirely inside one folder: its data,
# its log and its Unix socket; it listens on no TCP port. PostgreSQL refuses to run as root, so as
# root the cluster runs as the postgres user (or nobody).
#
#   scripts/pg_cluster.sh start FOLDER   prints the libpq connection string of the cluster
#   scripts/pg_cluster.sh stop FOLDER
#
# Exits with 3 when the PostgreSQL server binaries are not installed.
set -euo pipefail

command=${1:?usage: pg_cluster.sh start|stop FOLDER}
folder=$(realpath "${2:?usage: pg_cluster.sh start|stop FOLDER}")

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
    echo "pg_cluster: no PostgreSQL server binaries under /usr/lib/postgresql/*/bin" >&2
    exit 3
fi

user=$(id -un)
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    user=postgres
    id -u postgres >/dev/null 2>&1 || user=nobody
    as_user=(runuser -u "$user" --)
fi

case $command in
start)
    [ "$(id -u)" -eq 0 ] && chown "$user" "$folder"
    "${as_user[@]}" "$bin/initdb" -D "$folder/data" -U "$user" --auth=trust -E UTF8 --no-sync >"$folder/initdb.log"
    # Commits are not flushed one by one: a crash may lose the last ones, never corrupt the data.
    "${as_user[@]}" "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -s \
        -o "-c listen_addresses='' -k $folder -p 5432 -c synchronous_commit=off -c max_connections=200" start
    echo "host=$folder port=5432 user=$user dbname=postgres"
    ;;
stop)
    "${as_user[@]}" "$bin/pg_ctl" -D "$folder/data" -m fast -w -s stop
    ;;
*)
    echo "pg_cluster: unknown command $command" >&2
    exit 2
    ;;
esac
