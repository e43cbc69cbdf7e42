#!/usr/bin/env bash
# cmake --install: the programs in PREFIX/bin, stripped, their assets in PREFIX/share/dravik and the
# music the build made in PREFIX/lib/dravik, with no path of the build machine in any installed file,
# and still working once the tree has moved.
. "$(dirname "$0")/common.sh"

install_tree "$scratch/first"
mv "$scratch/first" "$scratch/moved"
prefix="$scratch/moved"

for program in dravik dravik-cli dravik-server; do
    [ -x "$prefix/bin/$program" ] || fail "$program is not installed"
    file "$prefix/bin/$program" | grep -q ', stripped' || fail "$program is not stripped: $(file "$prefix/bin/$program")"
done
[ -f "$prefix/share/dravik/lang/en.json" ] || fail "the phrase tables are not in share/dravik"
for loop in 0 1 2; do
    [ -s "$prefix/lib/dravik/music/music_$loop.clip" ] || fail "music loop $loop is not in lib/dravik/music"
done

# No file names the folders the build ran in: not the sources, not the build tree. The sanitizers
# keep the source files' paths for their reports, so their builds are not for installing anyway.
if grep -qx 'DRAVIK_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
    echo "a sanitizer build keeps its source paths: not checked"
else
    for folder in "$source" "$build"; do
        found=$(grep -rlaF "$folder" "$prefix" || true)
        [ -z "$found" ] || fail "installed files name $folder: $found"
    done
fi

version=$(sed -n 's/^project(Dravik VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
[ "$("$prefix/bin/dravik" --version)" = "dravik $version" ] || fail "dravik --version: $("$prefix/bin/dravik" --version)"
[ "$("$prefix/bin/dravik-cli" --version)" = "dravik-cli $version" ] || fail "dravik-cli --version"
games=$("$prefix/bin/dravik-cli" selfplay --levels hard,easy --games 1 --seed 1)
echo "$games" | grep -q '"firstWins"' || fail "dravik-cli selfplay: $games"
help=$("$prefix/bin/dravik-server" --help)
echo "$help" | grep -q -- '--static' || fail "dravik-server --help: $help"

# The moved tree finds its assets beside its binaries; a binary copied without them says so.
start=$(headless_start "$prefix")
echo "$start" | grep -q '"windows":\["TUTORIAL"\]' || fail "the installed game did not start: $start"
if echo "$start" | grep -q 'is missing'; then fail "the installed game misses assets: $start"; fi
mkdir -p "$scratch/bare/bin"
cp "$prefix/bin/dravik" "$scratch/bare/bin/"
bare=$(headless_start "$scratch/bare")
echo "$bare" | grep -q 'Phrase table .* is missing' || fail "a game without its assets does not say so: $bare"

# With the browser build's site installed beside it, the installed server serves the plain page.
site="$prefix/share/dravik/web"
if [ -f "$site/index.html" ]; then
    "$prefix/bin/dravik-server" --port 0 --static "$site" --db "$scratch/server.db" >"$scratch/server.out" 2>&1 &
    server=$!
    for _ in $(seq 100); do
        address=$(sed -n 's/.*listening on \(http:[^ ]*\).*/\1/p' "$scratch/server.out")
        [ -n "$address" ] && break
        sleep 0.1
    done
    page=$(curl -fsS "$address/" || true)
    kill "$server"
    wait "$server" || true
    echo "$page" | grep -q 'registerServiceWorker' || fail "the installed server did not serve the page: $(cat "$scratch/server.out")"
    echo "the installed server serves the installed site"
fi
echo "installed tree works from $prefix"
