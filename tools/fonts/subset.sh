#!/usr/bin/env bash
# Writes the game's two faces, content/fonts/bold.ttf and regular.ttf: DejaVu Sans cut down to the
# characters a player can meet (Latin letters with their accents, digits, punctuation, arrows and a
# few symbols), so the web page downloads a small part of the full faces.
# Needs Debian's fonts-dejavu-core and fonttools (pyftsubset).
set -euo pipefail
cd "$(dirname "$0")/../.."
src=/usr/share/fonts/truetype/dejavu
out=content/fonts
unicodes="U+0020-007E,U+00A0-00FF,U+0152-0153,U+0160-0161,U+0178,U+017D-017E,U+2010-2027,U+2030-203A,\
U+20AC,U+2122,U+2190-2193,U+2212,U+2605-2606,U+2713,U+2715-2716,U+FFFD"
mkdir -p "$out"
for pair in "DejaVuSans-Bold.ttf bold.ttf" "DejaVuSans.ttf regular.ttf"; do
  set -- $pair
  # Hinting instructions are most of a face's size; the renderer hints lightly on its own.
  pyftsubset "$src/$1" --unicodes="$unicodes" --layout-features='kern,liga' --no-hinting \
    --desubroutinize --name-IDs='*' --output-file="$out/$2"
done
ls -l "$out"/*.ttf
