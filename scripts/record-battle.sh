#!/usr/bin/env bash
# Records the battle that tests/app/RecordedBattleTest.cpp replays, natively: level 5 from a new
# save with the bot at the controls, seed 7, 3000 frames (two lost battles and the start of a
# third). The recording and the state hash the run ended on go to tests/scripts/. Run it after a
# change that is meant to change battles (content, rules, the random source), and say why in the
# commit.
#   scripts/record-battle.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out=tests/scripts/recorded_battle
"$build/lanefighter" --headless --autoplay --level 5 --seed 7 --frames 3000 --data-dir "$data" \
  --record "$out.txt" --stats 2>/dev/null | grep -o 'state_hash=[0-9a-f]*' >"$out.hash"
echo "record-battle: $(cat "$out.hash") after $(grep -c '' "$out.txt") lines in $out.txt"
