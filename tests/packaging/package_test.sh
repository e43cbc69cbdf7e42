#!/usr/bin/env bash
# The Debian package: cpack builds it, dpkg installs it into a scratch root whose package database
# is this machine's (so its dependencies are checked for real, nothing system-wide changes), its
# programs run from there, and dpkg removes it without a trace.
. "$(dirname "$0")/common.sh"

quietly cpack --config "$build/CPackConfig.cmake" -B "$scratch/package"
deb=$(ls "$scratch"/package/dravik_*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = dravik ] || fail "the package is not called dravik"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-dejavu-core libsdl2-2.0-0 libsdl2-ttf-2.0-0 libcurl4 libsqlite3-0 libpq5; do
    echo "$depends" | grep -q "\\b$needed\\b" || fail "Depends lacks $needed: $depends"
done

root="$scratch/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
cp /var/lib/dpkg/status "$root/var/lib/dpkg/status"
dpkg_root() {
    dpkg --root="$root" --log=/dev/null --force-not-root --force-script-chrootless "$@"
}
# The packages of the copied database have no file lists in the scratch root: dpkg warns about each.
dpkg_root --install "$deb" >"$scratch/install.log" 2>&1 || { cat "$scratch/install.log" >&2; fail "dpkg --install"; }
[ "$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' dravik)" = "install ok installed" ] \
    || fail "dpkg does not hold the package as installed"

usr="$root/usr"
version=$(dpkg-deb -f "$deb" Version)
[ "$("$usr/bin/dravik" --version)" = "dravik $version" ] || fail "dravik --version from the package"
games=$("$usr/bin/dravik-cli" selfplay --levels hard,easy --games 2 --seed 1)
echo "$games" | grep -q '"firstWins"' || fail "dravik-cli selfplay from the package: $games"
"$usr/bin/dravik-server" --help >/dev/null || fail "dravik-server --help from the package"
start=$(headless_start "$usr")
echo "$start" | grep -q '"windows":\["TUTORIAL"\]' || fail "the packaged game did not start: $start"
if echo "$start" | grep -q 'is missing'; then fail "the packaged game misses assets: $start"; fi
[ -f "$usr/lib/systemd/system/dravik-server.service" ] || fail "the package has no systemd unit"
[ -f "$usr/share/applications/org.dravik.game.desktop" ] || fail "the package has no menu entry"
# The unit serves the browser build's site from the package.
grep -qx 'Environment=DRAVIK_SERVER_STATIC=/usr/share/dravik/web' "$usr/lib/systemd/system/dravik-server.service" \
    || fail "the unit serves another folder"
[ -f "$usr/share/dravik/web/index.html" ] || fail "the package has no browser build (build it with the web preset)"

dpkg_root --remove dravik >"$scratch/remove.log" 2>&1 || { cat "$scratch/remove.log" >&2; fail "dpkg --remove"; }
left=$(find "$root" -path "$root/var/lib/dpkg" -prune -o -type f -print)
[ -z "$left" ] || fail "files left after removing the package: $left"
echo "$(basename "$deb") installs, runs and removes cleanly"
