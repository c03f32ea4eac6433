#!/usr/bin/env bash
# Kills the game at random moments while it buys stat and skill levels and takes its rewards
# (the rating reward, boss-challenge prizes), many times over, and checks after each kill that
# the save holds exactly the gems it should: the long run of the kill tests that CI runs a few
# of. Needs a build (./setup build).
#   scripts/kill-soak.sh [--kills-per-action N]    (three kinds of action; default 100 each)
set -euo pipefail
cd "$(dirname "$0")/.."

kills=100
while [ $# -gt 0 ]; do
  case "$1" in
    --kills-per-action) kills="$2"; shift 2 ;;
    *) echo "usage: scripts/kill-soak.sh [--kills-per-action N]" >&2; exit 2 ;;
  esac
done
[ -x build/tests/lanefighter_tests ] || { echo "no build: run ./setup build" >&2; exit 1; }
LF_VALUE_KILLS="$kills" build/tests/lanefighter_tests --gtest_filter='*ValueKill*' --gtest_brief=1
