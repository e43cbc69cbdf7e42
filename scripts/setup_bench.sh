#!/usr/bin/env bash
# Installs what the whole-run benchmarks need beyond the build and test dependencies: the measured
# peer (Debian's four-in-a-row) and xdotool to play in the windows under the virtual display. The
# tests never need these, so scripts/setup.sh leaves them out unless asked.
set -euo pipefail
exec "$(dirname "$0")/setup.sh" four-in-a-row xdotool
