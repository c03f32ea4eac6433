#!/usr/bin/env bash
# Start-up time and peak memory of the game on the home screen, headless and in a window under
# xvfb, next to a bare SDL program that opens a window and presents one frame.
# Usage: bench/startup.sh [build dir] [runs]
set -euo pipefail
build="${1:-build}"
runs="${2:-7}"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }

run_game() {  # extra args...
  for _ in $(seq "$runs"); do "$build/lanefighter" --fixed-dt --data-dir "$data" --stats "$@" 2>/dev/null; done
}
echo "headless, first frame (ms):      $(run_game --headless --frames 1 | field first_frame_ms | median)"
echo "headless, home screen peak (kB): $(run_game --headless --frames 130 | field peak_rss_kb | median)"
if command -v xvfb-run >/dev/null; then
  xvfb() { xvfb-run -a -s "-screen 0 1280x800x24" "$@"; }
  export SDL_AUDIODRIVER=dummy
  # Game and bare runs take turns, so a busy machine slows both alike.
  game=""; home=""; bare=""
  for _ in $(seq "$runs"); do
    game+="$(xvfb "$build/lanefighter" --fixed-dt --data-dir "$data" --stats --frames 1 2>/dev/null)"$'\n'
    bare+="$(xvfb "$build/bench/sdl_window_bare" 2>/dev/null)"$'\n'
    home+="$(xvfb "$build/lanefighter" --fixed-dt --data-dir "$data" --stats --frames 130 2>/dev/null)"$'\n'
  done
  game_ms=$(echo "$game" | field first_frame_ms | median)
  game_kb=$(echo "$home" | field peak_rss_kb | median)
  bare_ms=$(echo "$bare" | field since_main_ms | median)
  bare_kb=$(echo "$bare" | field max_rss_kb | median)
  ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else print "?" }'; }
  echo "xvfb, first frame (ms):          $game_ms (bare SDL window: $bare_ms; $(ratio "$game_ms" "$bare_ms"))"
  echo "xvfb, home screen peak (kB):     $game_kb (bare SDL window: $bare_kb; $(ratio "$game_kb" "$bare_kb"))"
fi
