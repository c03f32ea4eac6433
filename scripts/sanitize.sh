#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/, runs every test there, then lets the bot play a few hundred battles under them.
# Any memory error, leak or undefined behaviour fails the run.
#   scripts/sanitize.sh [--battles N]   (N battles in all, in two runs side by side)
set -euo pipefail
cd "$(dirname "$0")/.."

battles=200
[ "${1:-}" = "--battles" ] && battles="$2"

# -O1 and line tables only: what the sanitizers need for their reports, in half the build time.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DLF_SANITIZE=ON -DLF_WERROR=ON -DLF_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j"$(nproc)" --timeout 900)
# The battles in two runs side by side, each from a new save with a seed of its own (100 battles
# go round the campaign twice): half the time on two cores.
half=$(((battles + 1) / 2))
soak_log=$(mktemp -d "${TMPDIR:-/tmp}/lf-sanitize-XXXXXX")
trap 'rm -rf "$soak_log"' EXIT
./scripts/soak.sh --binary build-asan/lanefighter --battles "$half" --max-growth-mb 0 >"$soak_log/a" 2>&1 &
first=$!
second_status=0
./scripts/soak.sh --binary build-asan/lanefighter --battles "$half" --seed 2 --max-growth-mb 0 \
  >"$soak_log/b" 2>&1 || second_status=$?
first_status=0
wait "$first" || first_status=$?
echo "soak, seed 1:"; cat "$soak_log/a"
echo "soak, seed 2:"; cat "$soak_log/b"
[ "$first_status" -eq 0 ] && [ "$second_status" -eq 0 ]
