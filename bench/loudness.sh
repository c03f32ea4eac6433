#!/usr/bin/env bash
# How loud a busy battle plays: bench/battle_sound records a minute of each level (the game's own
# mix, the music alone, the effects alone) and ffmpeg's ebur128 filter measures each recording's
# integrated loudness. Needs Debian's ffmpeg (installed here when missing; measuring only).
# Usage: bench/loudness.sh [build dir] [levels...]     (default: build, levels 1 12 27 48)
set -euo pipefail
build="${1:-build}"
shift || true
levels=("$@")
[ ${#levels[@]} -eq 0 ] && levels=(1 12 27 48)
if ! command -v ffmpeg >/dev/null; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get install -y -qq --no-install-recommends ffmpeg >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
lufs() {
    ffmpeg -hide_banner -nostats -i "$1" -af ebur128 -f null - 2>&1 |
        sed -n '/Summary/,$ s/^ *I: *\(-*[0-9.]*\) LUFS/\1/p'
}
for level in "${levels[@]}"; do
    "$build/bench/battle_sound" --level "$level" --seconds 60 --out "$work"
    echo "  integrated loudness: mix $(lufs "$work/battle_mix.wav") LUFS, music alone" \
        "$(lufs "$work/battle_music.wav") LUFS, effects alone $(lufs "$work/battle_effects.wav") LUFS"
done
