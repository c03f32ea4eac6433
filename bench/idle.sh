#!/usr/bin/env bash
# The processor a window at rest costs: the home screen left alone, and a battle left paused.
# Each is the game binary in a window under its own Xvfb (paced as a player runs it), run for a
# short and a long while in turn; the difference between the two runs is the screen at rest,
# without the start-up. Reported as a share of one core: the game's own (all its threads) and
# the X server's, which puts what the game presents on screen.
# Usage: bench/idle.sh [build dir] [runs] [seconds at rest] [extra game flags...]
set -euo pipefail
build="${1:-build}"
runs="${2:-3}"
rest="${3:-10}"
shift $(($# > 3 ? 3 : $#))
extra=("$@")
probe="$build/bench/startup_probe"
game="$build/lanefighter"
for f in "$probe" "$game"; do [[ -x $f ]] || { echo "missing $f: build first" >&2; exit 1; }; done
command -v Xvfb >/dev/null || { echo "no Xvfb: install xvfb" >&2; exit 1; }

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
ticks=$(getconf CLK_TCK)
# The X server's processor time so far, in milliseconds.
xcpu() { awk -v t="$ticks" '{print ($14 + $15) * 1000 / t}' "/proc/$xpid/stat"; }

# The battle waits for its intro, then its pause button is pressed and the panel stays open.
cat > "$work/pause.txt" <<'EOF'
wait 4
click Canvas/HUD/TopBar/Pause
EOF

# One run: prints "wall cpu xcpu shown" (milliseconds, frames shown).
one() {  # frames, game flags...
    local frames=$1 x0 x1 line
    shift
    x0=$(xcpu)
    line=$("$probe" "$game" --data-dir "$work/data" --stats --frames "$frames" "$@" 2>/dev/null | tr '\n' ' ')
    x1=$(xcpu)
    echo "$(field exit_ms <<< "$line") $(field cpu_ms <<< "$line") $(awk -v a="$x0" -v b="$x1" 'BEGIN {print b - a}') $(field frames_shown <<< "$line")"
}

measure() {  # label, frames before rest, game flags...
    local label=$1 before=$2 long=$(($2 + rest * 60)) out="$work/$1"
    shift 2
    : > "$out"
    for _ in $(seq "$runs"); do
        read -r w0 c0 x0 s0 < <(one "$before" "$@")
        read -r w1 c1 x1 s1 < <(one "$long" "$@")
        awk -v w0="$w0" -v c0="$c0" -v x0="$x0" -v s0="$s0" -v w1="$w1" -v c1="$c1" -v x1="$x1" \
            -v s1="$s1" 'BEGIN { d = w1 - w0; printf "%.1f %.1f %.1f\n", 100 * (c1 - c0) / d, 100 * (x1 - x0) / d, 1000 * (s1 - s0) / d }' >> "$out"
    done
    printf '| %s | %s %% | %s %% | %s |\n' "$label" "$(awk '{print $1}' "$out" | median)" \
        "$(awk '{print $2}' "$out" | median)" "$(awk '{print $3}' "$out" | median)"
}

"$probe" "$game" --data-dir "$work/data" --frames 1 >/dev/null 2>&1  # sounds made once
echo "medians of $runs runs, ${rest} s at rest each; game flags: ${extra[*]:-(none)}"
echo "| screen at rest | game CPU (share of a core) | X server CPU | frames shown a second |"
echo "|---|---|---|---|"
measure "home screen" 300 "${extra[@]}"
measure "battle, paused (level 1)" 420 --level 1 --script "$work/pause.txt" "${extra[@]}"
