#!/usr/bin/env bash
# The server's systemd unit, as installed, passes systemd-analyze verify. The unit runs
# /usr/bin/dravik-server, which verify looks for: the check points it at the installed tree's binary
# (and man at its manual pages) instead.
. "$(dirname "$0")/common.sh"

command -v systemd-analyze >/dev/null || skip "systemd-analyze is not installed (Debian's systemd package has it)"
prefix="$scratch/prefix"
install_tree "$prefix"
unit="$prefix/lib/systemd/system/dravik-server.service"
grep -qx 'ExecStart=/usr/bin/dravik-server' "$unit" || fail "the unit does not run /usr/bin/dravik-server"
mkdir "$scratch/units"
sed "s|^ExecStart=/usr/bin/|ExecStart=$prefix/bin/|" "$unit" >"$scratch/units/dravik-server.service"
# verify exits with 0 on many a mistake it reports (an unknown key, a bad value): any output fails.
report=$(MANPATH="$prefix/share/man" systemd-analyze verify "$scratch/units/dravik-server.service" 2>&1) \
    || fail "systemd-analyze verify: $report"
[ -z "$report" ] || fail "systemd-analyze verify: $report"
for setting in DynamicUser=yes ProtectSystem=strict StateDirectory=dravik-server; do
    grep -qx "$setting" "$unit" || fail "the unit lacks $setting"
done
echo "the unit verifies; $(systemd-analyze security --offline=yes "$scratch/units/dravik-server.service" 2>/dev/null | tail -n 1)"
