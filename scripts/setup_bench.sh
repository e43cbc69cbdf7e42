#!/usr/bin/env bash
# Installs what the whole-run benchmarks need beyond scripts/setup.sh: the measured peer (Debian's
# four-in-a-row), xdotool to play in the windows under the virtual display. Tests never need these.
set -euo pipefail
"$(dirname "$0")/setup.sh"
packages=(four-in-a-row xdotool xvfb)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "setup_bench: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo="sudo"
fi
echo "setup_bench: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
