#!/usr/bin/env bash
# Whole runs of the desktop game beside Debian's four-in-a-row, one after the other under one virtual
# display with software rendering: start-up to the first window, CPU while idle (the main screen,
# an open window, a game waiting for the player), CPU while playing (a disc every 1.5 s, the
# computer answering), and memory (peak and steady resident, private). The figures are printed,
# never judged. Needs scripts/setup_bench.sh (the peer, xdotool, xvfb).
#   bench/desktop_run.sh [build/bin/dravik] [seconds per CPU figure, default 10]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary=$(realpath "${1:-$root/build/bin/dravik}")
seconds=${2:-10}
if [ -z "${DISPLAY:-}" ]; then
    "$root/scripts/setup_bench.sh"
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$binary" "$seconds"
fi
peer=/usr/games/four-in-a-row
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Clock ticks spent over `seconds`, in percent of one core.
share() { awk -v d="$1" -v t="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN { printf "%.2f %%", 100 * d / t / s }'; }
# CPU of a process over `seconds`, in percent of one core.
cpu() {
    local t0 t1
    t0=$(ticks "$1")
    sleep "$seconds"
    t1=$(ticks "$1")
    share $((t1 - t0))
}
kib() { awk -v k="$1" 'BEGIN { printf "%.1f MiB", k / 1024 }'; }
status() { awk -v key="$2:" '$1 == key {print $2}' "/proc/$1/status"; }
private() { awk '/^Private_(Clean|Dirty):/ {s += $2} END {print s}' "/proc/$1/smaps_rollup"; }
now_ms() { date +%s%3N; }
# Waits for a shown window of the process; prints its id.
window_of() {
    local w=""
    for _ in $(seq 1 2000); do
        w=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1) && [ -n "$w" ] && break
        sleep 0.005
    done
    echo "$w"
}
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

# The game's own data folder, past the first run's tutorial.
data="$work/dravik-data"
mkdir -p "$data"
{
    echo "frames 60"
    for _ in 1 2 3 4 5; do echo "press TUTORIAL/OnNextButtonClick"; echo "frames 20"; done
    echo "press TUTORIAL/CloseButtonDup"
    echo "frames 60"
} | "$binary" --headless --data-dir "$data" --script - >/dev/null 2>&1

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
startup() {  # program...; prints the milliseconds to its first shown window
    local started pid w
    started=$(now_ms)
    "$@" >/dev/null 2>&1 &
    pid=$!
    w=$(window_of "$pid")
    echo $(($(now_ms) - started))
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
}
export HOME="$work/home"
mkdir -p "$HOME"
export DRAVIK_SOFTWARE_RENDERER=1
# A virtual display has no sound card: SDL's dummy driver takes the sound, so the game mixes and holds
# its music as with a real one.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
ours_start=$(for _ in 1 2 3 4 5; do startup "$binary" --data-dir "$data"; done | median)
peer_start=$(for _ in 1 2 3 4 5; do startup "$peer"; done | median)

# Dravik: the game screen, the game-mode window, a game waiting for the player, a game played.
# Points are on its 540 x 960 window (the reference canvas halved).
log="$work/dravik.log"
"$binary" --data-dir "$data" 2>"$log" &
ours=$!
w=$(window_of "$ours")
sleep 8  # start-up work (the sounds) is done
ours_main=$(cpu "$ours")
click "$w" 270 547  # New game: the game-mode window opens
sleep 1
ours_window=$(cpu "$ours")
click "$w" 177 529  # the player moves first
click "$w" 270 640  # next: the level window
sleep 1
click "$w" 270 399  # novice
sleep 2
ours_waiting=$(cpu "$ours")
columns=(92 152 211 270 330 389 448)
play() {  # window, x of the columns..., y: a disc every 1.5 s, whatever the game does
    local win=$1 y=$2 started
    shift 2
    local xs=("$@")
    started=$(now_ms)
    local i=0
    while [ $(($(now_ms) - started)) -lt $((seconds * 1000)) ]; do
        click "$win" "${xs[$(((i * 3) % 7))]}" "$y"
        i=$((i + 1))
        sleep 1.5
    done
}
# Plays in the window of process $2 (play's arguments follow) and keeps that process's figures as
# <$1>_play (its CPU share while playing), _peak, _steady and _private memory, and _split.
play_and_measure() {
    local prefix=$1 pid=$2 t0 t1
    shift 2
    t0=$(ticks "$pid")
    play "$@"
    t1=$(ticks "$pid")
    printf -v "${prefix}_play" '%s' "$(share $((t1 - t0)))"
    printf -v "${prefix}_peak" '%s' "$(status "$pid" VmHWM)"
    printf -v "${prefix}_steady" '%s' "$(status "$pid" VmRSS)"
    printf -v "${prefix}_private" '%s' "$(private "$pid")"
    printf -v "${prefix}_split" '%s' \
        "$(kib "$(status "$pid" RssAnon)") / $(kib "$(status "$pid" RssFile)") / $(kib "$(status "$pid" RssShmem)")"
}
play_and_measure ours "$ours" "$w" 527 "${columns[@]}"
ours_scene=$(grep -o 'Main scene after [0-9]* ms' "$log" | grep -o '[0-9]* ms' || echo "?")
kill -TERM "$ours"
wait "$ours" 2>/dev/null || true

# The peer starts with a game against the computer, waiting for the player.
"$peer" >/dev/null 2>&1 &
theirs=$!
w=$(window_of "$theirs")
sleep 8
peer_main=$(cpu "$theirs")
play_and_measure peer "$theirs" "$w" 300 120 194 268 342 416 490 564
kill -TERM "$theirs"
wait "$theirs" 2>/dev/null || true

printf '%-44s %14s %14s\n' "" "dravik" "four-in-a-row"
printf '%-44s %14s %14s\n' "start to the first shown window (median of 5)" "$ours_start ms" "$peer_start ms"
printf '%-44s %14s %14s\n' "start to the game screen's first frame" "$ours_scene" "-"
printf '%-44s %14s %14s\n' "CPU, main screen idle (${seconds} s)" "$ours_main" "$peer_main"
printf '%-44s %14s %14s\n' "CPU, a window open (${seconds} s)" "$ours_window" "-"
printf '%-44s %14s %14s\n' "CPU, a game waiting for the player (${seconds} s)" "$ours_waiting" "$peer_main"
printf '%-44s %14s %14s\n' "CPU, playing a disc every 1.5 s (${seconds} s)" "$ours_play" "$peer_play"
printf '%-44s %14s %14s\n' "peak resident memory" "$(kib "$ours_peak")" "$(kib "$peer_peak")"
printf '%-44s %14s %14s\n' "resident memory after playing" "$(kib "$ours_steady")" "$(kib "$peer_steady")"
printf '%-44s %14s %14s\n' "private memory after playing" "$(kib "$ours_private")" "$(kib "$peer_private")"
printf '%-44s %s\n' "  resident: anonymous / files / shared" "dravik $ours_split; four-in-a-row $peer_split"
