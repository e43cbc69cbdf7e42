#!/usr/bin/env bash
# The art preview tool's command line: asking for help prints the usage and makes nothing, an
# unknown option or a missing folder is refused with the usage and makes nothing.
#   art_preview_cli_test.sh path/to/dravik-art-preview
set -u
tool=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
failed=0
expect() {  # exit code, stream that must hold the usage (out/err), arguments...
    local want=$1 stream=$2 code
    shift 2
    "$tool" "$@" >out 2>err
    code=$?
    if [ "$code" != "$want" ]; then
        echo "FAIL: $* exited $code, expected $want"; failed=1
    fi
    if ! grep -q "usage: dravik-art-preview" "$stream"; then
        echo "FAIL: $* printed no usage on $stream"; failed=1
    fi
    if [ -n "$(ls -A | grep -v -x -e out -e err)" ]; then
        echo "FAIL: $* made files: $(ls -A | tr '\n' ' ')"; failed=1
    fi
    rm -f out err
}
expect 0 out --help
expect 0 out -h
expect 2 err --output
expect 2 err
expect 2 err one two
exit $failed
