#!/usr/bin/env bash
# The drawn battle frame (bench/battle_render: level 50 at the enemy caps, vsync off) and the world
# map at a desktop's size (1000x600) and a phone's (2340x1080), with each renderer, in interleaved
# runs under one Xvfb server large enough for both; and the battle entry through the world map
# (bench/battle_entry). Prints the median over the runs of each run's figures. "whole" rows have
# every frame drawn whole (what a frame costs when everything on screen moves); the others draw
# what the game draws, where a software renderer only redraws what changed.
# Usage: bench/frames.sh [build dir] [runs] [frames a run]
set -euo pipefail
build="${1:-build}"
runs="${2:-5}"
frames="${3:-1200}"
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
Xvfb -displayfd 3 -screen 0 2400x1200x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

renderers=(software gl)
cases=("Play 1000x600 0" "Play 2340x1080 0" "Play 1000x600 1" "Play 2340x1080 1" "Level 2340x1080 0" "Level 2340x1080 1")
for _ in $(seq "$runs"); do
    for r in "${renderers[@]}"; do
        for c in "${cases[@]}"; do
            read -r scene size whole <<< "$c"
            "$build/bench/battle_render" --renderer "$r" --frames "$frames" --scene "$scene" \
                --size "$size" --whole "$whole" >> "$work/render-$r-$scene-$size-$whole"
        done
        "$build/bench/battle_entry" --renderer "$r" --runs 1 >> "$work/entry-$r"
    done
done
echo "medians of $runs runs, $frames frames each"
echo "| renderer | screen | size | drawn | frame median (ms) | frame p99 (ms) | CPU a frame, all threads (ms) |"
echo "|---|---|---|---|---|---|---|"
for r in "${renderers[@]}"; do
    for c in "${cases[@]}"; do
        read -r scene size whole <<< "$c"
        f="$work/render-$r-$scene-$size-$whole"
        printf '| %s | %s | %s | %s | %s | %s | %s |\n' "$r" \
            "$([[ $scene == Play ]] && echo "battle, level 50" || echo "world map")" "$size" \
            "$([[ $whole == 1 ]] && echo whole || echo "as the game does")" \
            "$(field median_ms < "$f" | median)" "$(field p99_ms < "$f" | median)" \
            "$(field cpu_per_frame_ms < "$f" | median)"
    done
done
echo
echo "| renderer | wait to first battle frame (ms) | longest frame, click to 2 s in (ms), median | worst run |"
echo "|---|---|---|---|"
for r in "${renderers[@]}"; do
    printf '| %s | %s | %s | %s |\n' "$r" "$(field after_wait_ms < "$work/entry-$r" | median)" \
        "$(field longest_ms < "$work/entry-$r" | median)" \
        "$(field longest_ms < "$work/entry-$r" | sort -n | tail -n1)"
done
