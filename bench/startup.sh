#!/usr/bin/env bash
# Start-up time, CPU and peak memory of the game next to the least an SDL program can do on the
# same path (bench/sdl_window_bare: opens a window, clears and presents one frame), all under one
# Xvfb server, in interleaved runs so that a busy machine slows every program alike. Each renderer
# is held against its own floor:
#   auto      the game's default (SDL's software renderer where GL would be drawn by the
#             processor, as here), against the bare program's software window with the same
#             SDL_HINT_FRAMEBUFFER_ACCELERATION=0
#   gl        --renderer gl, against the bare program's GL window
# Measured from outside (bench/startup_probe):
#   first present   exec to the return of the first present
#   whole process   exec to exit, the game with --frames 1
#   CPU             user and system time of that whole process, all threads
#   home peak       peak memory of a run to the home screen (--frames 130), the bare one's own peak
# "ratio" is the game's median over the floor's; "paired" the median of each round's own ratio
# (the game and its floor of the same round), which a busy moment moves less.
# The shader cache is warm (primed once); GL is also measured cold (a fresh cache every run, as
# on a new machine). The game keeps one data folder, so its sounds and first rasters come from
# its caches after the first run; the very first start (nothing cached) is reported apart.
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
# The median of each round's own ratio (game over floor in the same round): a slow moment of a
# busy machine slows both programs of that round, so this moves less from set to set.
# A run that reported nothing keeps its round's place (as "-") and leaves that round out.
paired() {  # measure, game file, floor file
    local each="s/.*$1=\([0-9.]*\).*/\1/; t; s/.*/-/"
    paste -d' ' <(sed "$each" "$2") <(sed "$each" "$3") |
        awk '$1 != "-" && $2 != "-" && $2 > 0 { printf "%.4f\n", $1 / $2 }' | median |
        awk '{ if ($1 == "?") print "?"; else printf "%.2f", $1 }'
}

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

data_auto="$work/data-auto"
data_gl="$work/data-gl"
first_auto=$(MESA_SHADER_CACHE_DIR="$work/shader-first-auto" "$probe" "$game" --fixed-dt --data-dir "$data_auto" --stats --frames 1 "${extra[@]}" 2>"$work/auto.log" | field first_present_ms)
first_gl=$(MESA_SHADER_CACHE_DIR="$work/shader-first-gl" "$probe" "$game" --renderer gl --fixed-dt --data-dir "$data_gl" --stats --frames 1 "${extra[@]}" 2>/dev/null | field first_present_ms)
auto_takes=$(sed -n 's/.*video: .* driver, \([a-z0-9]*\) renderer.*/\1/p' "$work/auto.log" | head -n1)
auto_label="auto (${auto_takes:-?} here)"

# One program of a set: appends its probe line to the set's file.
one() {  # file, program args...
    local out=$1
    shift
    "$probe" "$@" 2>/dev/null | grep '^probe:' >> "$out"
}
game_auto=("$game" --fixed-dt --data-dir "$data_auto" --stats "${extra[@]}")
game_gl=("$game" --renderer gl --fixed-dt --data-dir "$data_gl" --stats "${extra[@]}")

rows() {  # label, floor label, game file, floor file, home file
    local gf bf ge be gc bc gm bm
    gf=$(field first_present_ms < "$3" | median); bf=$(field first_present_ms < "$4" | median)
    ge=$(field exit_ms < "$3" | median); be=$(field exit_ms < "$4" | median)
    gc=$(field cpu_ms < "$3" | median); bc=$(field cpu_ms < "$4" | median)
    gm=$(field peak_rss_kb < "$5" | median); bm=$(field peak_rss_kb < "$4" | median)
    printf '| %s | %s | exec to first present (ms) | %s | %s | %s | %s |\n' "$1" "$2" "$gf" "$bf" "$(ratio "$gf" "$bf")" "$(paired first_present_ms "$3" "$4")"
    printf '| %s | %s | whole process, --frames 1 (ms) | %s | %s | %s | %s |\n' "$1" "$2" "$ge" "$be" "$(ratio "$ge" "$be")" "$(paired exit_ms "$3" "$4")"
    printf '| %s | %s | CPU of the whole process (ms) | %s | %s | %s | %s |\n' "$1" "$2" "$gc" "$bc" "$(ratio "$gc" "$bc")" "$(paired cpu_ms "$3" "$4")"
    printf '| %s | %s | peak memory, home screen (kB) | %s | %s | %s | %s |\n' "$1" "$2" "$gm" "$bm" "$(ratio "$gm" "$bm")" "$(paired peak_rss_kb "$5" "$4")"
}

# Warm: the software path and GL side by side, each next to its floor, round after round.
export MESA_SHADER_CACHE_DIR="$work/shader-warm"
"$probe" "$game" --renderer gl --fixed-dt --data-dir "$data_gl" --frames 1 "${extra[@]}" >/dev/null 2>&1
"$probe" "$bare" --renderer gl >/dev/null 2>&1
w="$work/warm"
for _ in $(seq "$runs"); do
    one "$w.auto" "${game_auto[@]}" --frames 1
    one "$w.sw-floor" "$bare" --renderer software
    one "$w.gl" "${game_gl[@]}" --frames 1
    one "$w.gl-floor" "$bare" --renderer gl
    one "$w.auto-home" "${game_auto[@]}" --frames 130
    one "$w.gl-home" "${game_gl[@]}" --frames 130
done
# Cold: only GL keeps a shader cache.
c="$work/cold"
for i in $(seq "$runs"); do
    MESA_SHADER_CACHE_DIR="$work/shader-cold-$i-a" one "$c.gl" "${game_gl[@]}" --frames 1
    MESA_SHADER_CACHE_DIR="$work/shader-cold-$i-b" one "$c.gl-floor" "$bare" --renderer gl
    MESA_SHADER_CACHE_DIR="$work/shader-cold-$i-c" one "$c.gl-home" "${game_gl[@]}" --frames 130
done

echo "medians of $runs interleaved runs; game flags: ${extra[*]:-(none)}"
echo "| renderer | floor | measure | game | floor | ratio | paired |"
echo "|---|---|---|---|---|---|---|"
rows "$auto_label" "bare software window" "$w.auto" "$w.sw-floor" "$w.auto-home"
rows "gl, warm shader cache" "bare GL window" "$w.gl" "$w.gl-floor" "$w.gl-home"
rows "gl, cold shader cache" "bare GL window" "$c.gl" "$c.gl-floor" "$c.gl-home"
echo "first start with nothing cached (sounds and rasters made, shaders compiled): auto ${first_auto} ms, gl ${first_gl} ms to the first present"
