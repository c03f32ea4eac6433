#!/usr/bin/env bash
# The generated content (the fighter's and the bosses' templates, clips and art) must be what
# tools/artgen/ writes today: runs the generators on a copy and fails on any difference.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d "${TMPDIR:-/tmp}/lf-artgen-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tools"
cp -r tools/artgen "$work/tools/"
cp -r content "$work/content"
for generator in "$work"/tools/artgen/fighter.py "$work"/tools/artgen/bosses.py; do
  python3 "$generator" >/dev/null
done
if ! diff -r content "$work/content" >"$work/diff"; then
  echo "generated content differs from what tools/artgen/ writes (run the generators and commit):"
  grep -E '^(Only in|diff )' "$work/diff" | sed 's/^/  /' | head -n 40
  exit 1
fi
echo "generated content: matches tools/artgen/"
