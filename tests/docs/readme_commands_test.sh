#!/usr/bin/env bash
# Runs every shell block of the README marked as runnable (a fenced block whose info string is
# "sh runnable"), each in a scratch folder of its own with the built programs first on PATH and a
# scratch home, so that no block can depend on another or touch the user's files.
#   readme_commands_test.sh BUILD README
set -euo pipefail
build=$(realpath "$1")
readme=$(realpath "$2")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/dravik-readme.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Each block into its own file, named after the README line it starts on.
awk -v out="$scratch" '
    /^```sh runnable[[:space:]]*$/ { file = sprintf("%s/block-%04d.sh", out, NR + 1); next }
    /^```/ && file { close(file); file = ""; next }
    file { print > file }
' "$readme"
blocks=("$scratch"/block-*.sh)
[ -e "${blocks[0]}" ] || { echo "FAIL: no runnable block in $readme" >&2; exit 1; }

failed=0
for block in "${blocks[@]}"; do
    line=$(basename "$block" .sh)
    line=$((10#${line#block-}))
    folder="$scratch/run-$line"
    mkdir -p "$folder/home"
    if ! (cd "$folder" && env -u DISPLAY -u XDG_DATA_HOME -u DRAVIK_DATA_DIR HOME="$folder/home" \
            PATH="$build/bin:$PATH" bash -euo pipefail "$block" >"$folder/output" 2>&1 </dev/null); then
        echo "FAIL: the README's block at line $line:" >&2
        sed 's/^/    /' "$block" >&2
        echo "  said:" >&2
        sed 's/^/    /' "$folder/output" >&2
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "${#blocks[@]} runnable blocks of the README ran"
exit "$failed"
