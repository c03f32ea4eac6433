#!/usr/bin/env bash
# The drawn battle frame (bench/battle_render: level 50 at the enemy caps, vsync off) with each
# renderer, in interleaved runs under one Xvfb server; and the battle entry through the world
# map (bench/battle_entry). Prints the median over the runs of each run's figures.
# Usage: bench/frames.sh [build dir] [runs]
set -euo pipefail
build="${1:-build}"
runs="${2:-5}"
work=$(mktemp -d)
xpid=""
cleanup() {
    [[ -n $xpid ]] && kill "$xpid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
median() { sort -n | awk '{a[NR]=$1} END {if (NR == 0) print "?"; else print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
field() { sed -n "s/.*$1=\([0-9.-]*\).*/\1/p"; }

exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

renderers=(software gl)
for _ in $(seq "$runs"); do
    for r in "${renderers[@]}"; do
        "$build/bench/battle_render" --renderer "$r" --frames 1200 >> "$work/render-$r"
        "$build/bench/battle_entry" --renderer "$r" --runs 1 >> "$work/entry-$r"
    done
done
echo "medians of $runs runs"
echo "| renderer | frame median (ms) | frame p99 (ms) | CPU a frame, all threads (ms) | wait to first battle frame (ms) | longest frame, click to 2 s in (ms) |"
echo "|---|---|---|---|---|---|"
for r in "${renderers[@]}"; do
    printf '| %s | %s | %s | %s | %s | %s |\n' "$r" \
        "$(field median_ms < "$work/render-$r" | median)" "$(field p99_ms < "$work/render-$r" | median)" \
        "$(field cpu_per_frame_ms < "$work/render-$r" | median)" \
        "$(field after_wait_ms < "$work/entry-$r" | median)" "$(field longest_ms < "$work/entry-$r" | median)"
done
