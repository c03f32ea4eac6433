#!/usr/bin/env bash
# The house rules that a compiler will not catch: the engine knows nothing of the game, the game
# never talks to SDL, and both stay within what the web and phone builds support.
set -uo pipefail
cd "$(dirname "$0")/.."
status=0
fail() { echo "layer check: $1"; echo "$2" | sed 's/^/  /'; status=1; }

hits=$(grep -rn '#include "game/' engine || true)
[ -n "$hits" ] && fail "engine/ includes game/" "$hits"
hits=$(grep -rnE '#include [<"]SDL' game || true)
[ -n "$hits" ] && fail "game/ includes SDL" "$hits"
hits=$(grep -rnE 'std::(ranges|views|jthread|bit_cast|format)\b|<coroutine>|<source_location>|<format>' engine game || true)
[ -n "$hits" ] && fail "engine/ or game/ uses what the portable builds lack" "$hits"
[ $status -eq 0 ] && echo "layer check: ok"
exit $status
