#!/usr/bin/env bash
# The house rules that a compiler will not catch: the engine knows nothing of the game, the game
# never talks to SDL, the game's folders include one way, and engine and game stay within what the
# web and phone builds support.
set -uo pipefail
cd "$(dirname "$0")/.."
status=0
fail() { echo "layer check: $1"; echo "$2" | sed 's/^/  /'; status=1; }

hits=$(grep -rn '#include "game/' engine || true)
[ -n "$hits" ] && fail "engine/ includes game/" "$hits"
hits=$(grep -rnE '#include [<"]SDL' game || true)
[ -n "$hits" ] && fail "game/ includes SDL" "$hits"
# game/'s folders, lowest first: each includes only itself and those before it; the files at the
# top of game/ stand above them all. The fighter and the enemies reach the battle through
# game/core/Arena.h, which the battle controller implements.
order="core monetization menus player enemies battle bots"
hits=$(grep -rnE '^#include "game/' game | awk -v order="$order" '
  BEGIN { n = split(order, o, " "); for (i = 1; i <= n; i++) rank[o[i]] = i }
  function level(path, parts) {
    if (split(path, parts, "/") == 2) return n + 1
    return (parts[2] in rank) ? rank[parts[2]] : -1
  }
  {
    split($0, at, ":"); inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
    from = level(at[1]); to = level(inc)
    if (from < 0 || to < 0) print $0 "   <- a folder missing from the order"
    else if (to > from) print $0
  }')
[ -n "$hits" ] && fail "game/ includes against its folders' order ($order)" "$hits"
hits=$(grep -rnE 'std::(ranges|views|jthread|bit_cast|format)\b|<coroutine>|<source_location>|<format>' engine game || true)
[ -n "$hits" ] && fail "engine/ or game/ uses what the portable builds lack" "$hits"
[ $status -eq 0 ] && echo "layer check: ok"
exit $status
