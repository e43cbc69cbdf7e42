# Sourced by the packaging tests: strict mode, a scratch folder removed at the end, the build and
# source trees from the arguments (BUILD SOURCE), and the functions they share.
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/dravik-packaging.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
# Run from a folder of its own, so nothing can be found relative to the sources.
cd "$scratch"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# CTest reports a test that exits with 77 as skipped.
skip() {
    echo "SKIPPED: $*"
    exit 77
}

# Runs a command whose output is only worth seeing when it fails.
quietly() {
    local log="$scratch/command.log" status=0
    "$@" >"$log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || { cat "$log" >&2; fail "$* exited with $status"; }
}

install_tree() {
    quietly cmake --install "$build" --prefix "$1"
}

# A headless run of the game from PREFIX: the log of a start, with the first-run tutorial open.
headless_start() {
    printf 'frames 5\nstate\nquit\n' | "$1/bin/dravik" --headless --data-dir "$scratch/data-$RANDOM" --script - 2>&1
}
