#!/usr/bin/env bash
# Adds a deb-src entry for each Debian mirror that apt already uses for this release, so that
# `apt-get source` can fetch the libraries the web build compiles itself. Run as root.
set -euo pipefail
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$codename" ] || { echo "web: cannot tell the Debian release from /etc/os-release" >&2; exit 1; }
dir=/etc/apt/sources.list.d
out822=$(mktemp) outlist=$(mktemp)
trap 'rm -f "$out822" "$outlist"' EXIT

# deb822 files: copy each stanza of this release that has no deb-src yet, as deb-src.
for f in "$dir"/*.sources; do
  [ -e "$f" ] && [ "$f" != "$dir/lanefighter-deb-src.sources" ] || continue
  awk -v codename="$codename" '
    function flush() {
      if (stanza != "" && hasDeb && !hasSrc && ours) printf "%s\n", stanza
      stanza = ""; hasDeb = hasSrc = ours = 0
    }
    /^[[:space:]]*$/ { flush(); next }
    /^#/ { next }
    /^Types:/ {
      for (i = 2; i <= NF; i++) { if ($i == "deb") hasDeb = 1; if ($i == "deb-src") hasSrc = 1 }
      stanza = stanza "Types: deb-src\n"; next
    }
    /^Suites:/ { for (i = 2; i <= NF; i++) if (index($i, codename) == 1) ours = 1 }
    /^Enabled:[[:space:]]*no/ { hasDeb = 0 }
    { stanza = stanza $0 "\n" }
    END { flush() }' "$f" >>"$out822"
done
# One-line lists.
for f in /etc/apt/sources.list "$dir"/*.list; do
  [ -e "$f" ] || continue
  awk -v codename="$codename" '$1 == "deb" {
      for (i = 2; i <= NF; i++) if (index($i, codename) == 1) {
        line = $0; sub(/^deb/, "deb-src", line); print line; break } }' "$f" >>"$outlist"
done
if [ ! -s "$out822" ] && [ ! -s "$outlist" ]; then
  grep -rqsE '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list "$dir" && exit 0
  echo "web: no Debian mirror for $codename found in /etc/apt; add a deb-src entry by hand" >&2
  exit 1
fi
changed=0
place() {
  if [ -s "$1" ] && ! cmp -s "$1" "$2"; then install -m 644 "$1" "$2"; changed=1; fi
}
place "$out822" "$dir/lanefighter-deb-src.sources"
place "$outlist" "$dir/lanefighter-deb-src.list"
[ $changed -eq 0 ] || echo "web: added deb-src entries for $codename"
