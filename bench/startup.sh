#!/usr/bin/env bash
# Start-up time and peak memory of the game next to a bare SDL program that opens a GL window
# and presents one frame (bench/sdl_window_bare), all under one Xvfb server, in interleaved runs
# so that a busy machine slows both alike. Measured from outside (bench/startup_probe):
#   first present   exec to the return of the first present
#   whole process   exec to exit, the game with --frames 1
#   home peak       peak memory of a run to the home screen (--frames 130), the bare one's own peak
# Each with a warm shader cache (primed once) and a cold one (a fresh cache every run, as on a new
# machine). The game keeps one data folder, so its sounds come from its cache after the first run;
# the very first start (nothing cached) is reported apart.
# Usage: bench/startup.sh [build dir] [runs] [extra game flags...]
set -euo pipefail
build="${1:-build}"
runs="${2:-9}"
shift $(($# > 2 ? 2 : $#))
extra=("$@")
probe="$build/bench/startup_probe"
game="$build/lanefighter"
bare="$build/bench/sdl_window_bare"
for f in "$probe" "$game" "$bare"; do [[ -x $f ]] || { echo "missing $f: build first" >&2; exit 1; }; done

work=$(mktemp -d)
xpid=""
cleanup() {
    [[ -n $xpid ]] && kill "$xpid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

median() { sort -n | awk '{a[NR]=$1} END {if (NR == 0) print "?"; else print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
field() { sed -n "s/.*$1=\([0-9.-]*\).*/\1/p"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "?" }'; }

# One headless run first: what the game costs without any window.
headless_first=$("$probe" "$game" --headless --fixed-dt --data-dir "$work/headless" --stats --frames 1 "${extra[@]}" 2>/dev/null | field first_present_ms)
headless_peak=$("$probe" "$game" --headless --fixed-dt --data-dir "$work/headless" --stats --frames 130 "${extra[@]}" 2>/dev/null | sed -n 's/^probe:.*peak_rss_kb=\([0-9]*\).*/\1/p')
echo "headless: first frame ${headless_first} ms, home screen peak ${headless_peak} kB"

command -v Xvfb >/dev/null || { echo "no Xvfb: install xvfb for the windowed figures" >&2; exit 0; }
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

data="$work/data"
first_start=$(MESA_SHADER_CACHE_DIR="$work/shader-first" "$probe" "$game" --fixed-dt --data-dir "$data" --stats --frames 1 "${extra[@]}" 2>/dev/null | field first_present_ms)

run_set() {  # label, shader cache: warm|cold
    local label=$1 cache=$2 out="$work/$2"
    : > "$out.game"; : > "$out.bare"; : > "$out.home"
    export MESA_SHADER_CACHE_DIR="$work/shader-warm"
    if [[ $cache == warm ]]; then
        "$probe" "$game" --fixed-dt --data-dir "$data" --frames 1 "${extra[@]}" >/dev/null 2>&1
        "$probe" "$bare" >/dev/null 2>&1
    fi
    for i in $(seq "$runs"); do
        if [[ $cache == cold ]]; then export MESA_SHADER_CACHE_DIR="$work/shader-cold-$i-a"; fi
        "$probe" "$game" --fixed-dt --data-dir "$data" --stats --frames 1 "${extra[@]}" 2>/dev/null | grep '^probe:' >> "$out.game"
        if [[ $cache == cold ]]; then export MESA_SHADER_CACHE_DIR="$work/shader-cold-$i-b"; fi
        "$probe" "$bare" 2>/dev/null | grep '^probe:' >> "$out.bare"
        if [[ $cache == cold ]]; then export MESA_SHADER_CACHE_DIR="$work/shader-cold-$i-c"; fi
        "$probe" "$game" --fixed-dt --data-dir "$data" --stats --frames 130 "${extra[@]}" 2>/dev/null | grep '^probe:' >> "$out.home"
    done
    local gf bf ge be gm bm
    gf=$(field first_present_ms < "$out.game" | median); bf=$(field first_present_ms < "$out.bare" | median)
    ge=$(field exit_ms < "$out.game" | median); be=$(field exit_ms < "$out.bare" | median)
    gm=$(field peak_rss_kb < "$out.home" | median); bm=$(field peak_rss_kb < "$out.bare" | median)
    printf '| %s | exec to first present (ms) | %s | %s | %s |\n' "$label" "$gf" "$bf" "$(ratio "$gf" "$bf")"
    printf '| %s | whole process, --frames 1 (ms) | %s | %s | %s |\n' "$label" "$ge" "$be" "$(ratio "$ge" "$be")"
    printf '| %s | peak memory, home screen (kB) | %s | %s | %s |\n' "$label" "$gm" "$bm" "$(ratio "$gm" "$bm")"
}

echo "medians of $runs interleaved runs; game flags: ${extra[*]:-(none)}"
echo "| shader cache | measure | game | bare | ratio |"
echo "|---|---|---|---|---|"
run_set warm warm
run_set cold cold
echo "first start with nothing cached (sounds made, shaders compiled): ${first_start} ms to the first present"
