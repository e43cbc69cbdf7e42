#!/usr/bin/env bash
# What the desktop reads from an installed tree: the menu entry, the software catalogue's metainfo,
# the icons in their sizes and the manual pages, each checked with the tool that reads it.
. "$(dirname "$0")/common.sh"

prefix="$scratch/prefix"
install_tree "$prefix"
share="$prefix/share"
id=org.dravik.game

desktop="$share/applications/$id.desktop"
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
grep -qx "Icon=$id" "$desktop" || fail "the menu entry names another icon"

metainfo="$share/metainfo/$id.metainfo.xml"
report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli: $report"
version=$(sed -n 's/^project(Dravik VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo launches another entry"

for size in 16 22 24 32 48 64 128 256 512; do
    icon="$share/icons/hicolor/${size}x${size}/apps/$id.png"
    file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "icon $size: $(file "$icon")"
done

# man prints the formatter's warnings on standard error and still exits with 0.
pages=("$share/man/man6/dravik.6" "$share/man/man6/dravik-cli.6" "$share/man/man1/dravik-server.1")
for page in "${pages[@]}"; do
    name=$(basename "${page%.*}")
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"
    lexgrog "$page" | grep -q "\"$name - " || fail "$page: lexgrog finds no NAME line: $(lexgrog "$page")"
    grep -q "$version" "$page" || fail "$page does not carry the version"
done
echo "desktop entry, metainfo, icons and manual pages are valid"
