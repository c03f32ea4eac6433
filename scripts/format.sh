#!/usr/bin/env bash
# Formats every C++ source with the committed .clang-format.
#   scripts/format.sh           rewrite the files that differ
#   scripts/format.sh --check   list them and fail, changing nothing
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "format: clang-format is not installed (Debian package clang-format)" >&2
  exit 2
fi
mapfile -t files < <(git ls-files -- 'app/*' 'engine/*' 'game/*' 'tools/*' 'tests/*' 'bench/*' |
  grep -E '\.(cpp|h)$')

if [ "${1:-}" = "--check" ]; then
  differ=()
  for f in "${files[@]}"; do
    clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || differ+=("$f")
  done
  if [ ${#differ[@]} -gt 0 ]; then
    echo "format: ${#differ[@]} of ${#files[@]} files differ from .clang-format (scripts/format.sh fixes them):"
    printf '  %s\n' "${differ[@]}"
    exit 1
  fi
  echo "format: all ${#files[@]} files match .clang-format"
elif [ $# -eq 0 ]; then
  clang-format -i "${files[@]}"
else
  echo "usage: scripts/format.sh [--check]" >&2
  exit 2
fi
