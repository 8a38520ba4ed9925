#!/usr/bin/env bash
# Measures how much of one core the game's editor uses while nobody touches it: starts the game
# in a virtual X display (xvfb-run), confirms the first launch's consent dialog and taps Start
# (xdotool), lets the programming screen settle, and reads the game's CPU time from
# /proc/<pid>/stat over a fixed span.
# Needs xvfb and xdotool (Debian packages of those names).
# Usage: scripts/idle_cpu.sh [QX5_BINARY] [SECONDS]   (default build/release/qx5, 10 s)
# Prints the share of one core in percent. A benchmark, not a test: the figure depends on the
# machine and on what else runs on it.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/release/qx5}
seconds=${2:-10}
settle=3

if [[ -z "${QX5_IDLE_CPU_INSIDE:-}" ]]; then
    QX5_IDLE_CPU_INSIDE=1 exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$binary" "$seconds"
fi

data=$(mktemp -d)
SDL_AUDIODRIVER=dummy "$binary" --data-dir "$data" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT
# Window pixels from the top-left of the 1280 x 720 window: the consent dialog's Confirm, then
# the main screen's Start.
window=$(xdotool search --sync --pid "$pid" | head -n 1)
sleep 1
xdotool mousemove --window "$window" 640 512 click 1
sleep 2.5
xdotool mousemove --window "$window" 640 400 click 1
# Away from every control, so no hover changes what is drawn.
xdotool mousemove --window "$window" 700 700
sleep "$settle"
hz=$(getconf CLK_TCK)
start=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
sleep "$seconds"
end=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
awk -v s="$start" -v e="$end" -v hz="$hz" -v t="$seconds" \
    'BEGIN { printf "idle CPU: %.1f %% of one core over %d s\n", 100 * (e - s) / hz / t, t }'
