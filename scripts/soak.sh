#!/usr/bin/env bash
# Lets the bot play battle after battle in one process from a new save, and checks that every
# battle ends and that memory stays flat. The bot goes on to the next level after a win, replays
# a loss, and starts the campaign over after level 50, so a long run meets every level.
#   scripts/soak.sh [--binary PATH] [--battles N] [--seed S] [--max-growth-mb M]
# --max-growth-mb 0 reports memory without judging it (a sanitizer's quarantine grows on its own).
set -euo pipefail
cd "$(dirname "$0")/.."

binary=build/lanefighter
battles=1000
seed=1
max_growth_mb=4
while [ $# -gt 0 ]; do
  case "$1" in
    --binary) binary="$2"; shift 2 ;;
    --battles) battles="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --max-growth-mb) max_growth_mb="$2"; shift 2 ;;
    *) echo "usage: scripts/soak.sh [--binary PATH] [--battles N] [--seed S] [--max-growth-mb M]" >&2; exit 2 ;;
  esac
done

work=$(mktemp -d "${TMPDIR:-/tmp}/lf-soak-XXXXXX")
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A battle lasts about a minute of game time; three minutes each is more than any run needs,
# so running out of frames means battles stopped ending.
frames=$((battles * 3 * 60 * 60))
# A battle that does not end within ten minutes of game time has hung.
max_gap=$((10 * 60 * 60))

start=$(date +%s)
"$binary" --headless --autoplay --level 1 --fixed-dt --seed "$seed" --frames "$frames" --stats \
  --data-dir "$work/save" >"$work/log" 2>&1 &
pid=$!
: >"$work/rss"
ended=0
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] && echo "$rss" >>"$work/rss"
  ended=$(grep -c '^autoplay: level' "$work/log" || true)
  if [ "$ended" -ge "$battles" ]; then
    kill -TERM "$pid"
    break
  fi
  sleep 1
done
status=0
wait "$pid" || status=$?
pid=
seconds=$(($(date +%s) - start))

if [ "$status" -ne 0 ]; then
  echo "soak: the game exited with status $status"
  tail -n 40 "$work/log"
  exit 1
fi

awk -v want="$battles" -v max_gap="$max_gap" -v seconds="$seconds" -v growth_mb="$max_growth_mb" \
  -v rssfile="$work/rss" '
  /^autoplay: level/ {
    n++
    level[$3] = 1
    if ($4 == "won") won++; else if ($4 == "lost") lost++; else given++
    for (i = 1; i <= NF; i++) {
      if ($i == "after" && $(i + 1) + 0 > longest) longest = $(i + 1) + 0
      if ($i == "(frame") { f = $(i + 1) + 0; if (f - last > gap) gap = f - last; last = f }
    }
  }
  /^first_frame_ms=/ {
    for (i = 1; i <= NF; i++) if ($i ~ /^frames=/) { split($i, kv, "="); total = kv[2] + 0 }
  }
  END {
    levels = 0; for (l in level) levels++
    if (total - last > gap) gap = total - last
    while ((getline line < rssfile) > 0) rss[m++] = line + 0
    printf "soak: %d battles (%d won, %d lost, %d given up) over %d levels in %d frames, %d s\n",
      n, won, lost, given, levels, total, seconds
    printf "soak: longest battle %d s of game time; most frames between two battle ends %d\n", longest, gap
    ok = 1
    if (n < want) { print "soak: FAILED: only " n " of " want " battles ended"; ok = 0 }
    if (gap > max_gap) { print "soak: FAILED: a battle ran " gap " frames without ending"; ok = 0 }
    if (m >= 10) {
      early = 0; late = 0; peak = 0; k = int(m / 10)
      for (i = k; i < 2 * k; i++) early += rss[i]
      for (i = m - k; i < m; i++) late += rss[i]
      for (i = 0; i < m; i++) if (rss[i] > peak) peak = rss[i]
      early /= k * 1024; late /= k * 1024
      printf "soak: resident memory %.1f MB a tenth of the way in, %.1f MB at the end, peak %.1f MB\n",
        early, late, peak / 1024
      printf "soak: resident memory by quarter of the run (MB):"
      for (q = 1; q <= 4; q++) printf " %.1f", rss[int(q * (m - 1) / 4)] / 1024
      printf "\n"
      if (growth_mb > 0 && late - early > growth_mb) {
        printf "soak: FAILED: memory grew by %.1f MB\n", late - early; ok = 0
      }
    }
    exit ok ? 0 : 1
  }' "$work/log"
