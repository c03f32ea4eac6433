#!/usr/bin/env bash
# Builds the libraries that the web build links (SDL2, SDL2_image, SDL2_ttf with FreeType,
# {fmt}, SQLite) with Emscripten, from Debian's source packages, and prints the folder
# they were installed to. The result is kept under ~/.cache/lanefighter/, keyed by the compiler,
# the package versions and the flags below, so a fresh clone reuses it.
# Needs: emscripten, dpkg-dev (apt-get source), tcl (SQLite's amalgamation), a deb-src entry.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${LF_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/lanefighter}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=$(nproc)

# Size over speed for the C libraries: their hot paths (blits, glyph rasters) are small.
opt_flags="-Oz -flto"
cxx_flags="-fwasm-exceptions"
sqlite_flags="-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_DEPRECATED
  -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_AUTHORIZATION
  -DSQLITE_OMIT_COMPLETE -DSQLITE_OMIT_TRACE -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_EXPLAIN
  -DSQLITE_OMIT_INTROSPECTION_PRAGMAS -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0
  -DSQLITE_MAX_EXPR_DEPTH=0 -DSQLITE_LIKE_DOESNT_MATCH_BLOBS -DSQLITE_OMIT_GET_TABLE
  -DSQLITE_OMIT_TCL_VARIABLE -DSQLITE_UNTESTABLE"
sources=(libsdl2 freetype libsdl2-image libsdl2-ttf fmtlib sqlite3)

log() { echo "web deps: $*" >&2; }

src_version() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1
}

declare -A version
for s in "${sources[@]}"; do
  version[$s]=$(src_version "$s")
  [ -n "${version[$s]}" ] || {
    log "apt knows no source package $s: is there a deb-src entry (./setup web adds one)?"
    exit 1
  }
done

# The key: the compiler, the sources, the flags and this script's commands (not its comments).
key=$({
  emcc --version 2>/dev/null | sed -n 1p
  for s in "${sources[@]}"; do echo "$s ${version[$s]}"; done
  dpkg-query -W nlohmann-json3-dev
  echo "$opt_flags $cxx_flags $sqlite_flags"
  grep -v '^[[:space:]]*#' "$0"
} | sha256sum | cut -c1-16)
prefix=$cache/web-deps/$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache/web-deps"
work=$(mktemp -d "$cache/web-deps/build.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Built aside and moved in whole: a build that stops half-way, or one running beside it, never
# leaves a half-filled folder under the key.
final=$prefix
prefix=$work/prefix
mkdir -p "$prefix"
logfile=$work/log
run() {
  if ! "$@" >>"$logfile" 2>&1; then
    tail -40 "$logfile" >&2
    log "failed: $*"
    exit 1
  fi
}

# Sources are kept too: a change of flags rebuilds without downloading again.
declare -A src
for s in "${sources[@]}"; do
  dir=$cache/web-src/$s-${version[$s]}
  if [ ! -f "$dir/.complete" ]; then
    log "fetching $s ${version[$s]}"
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && run apt-get source -qq "$s=${version[$s]}")
    touch "$dir/.complete"
  fi
  src[$s]=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1)
done

cmake_lib() {  # name, source folder, cmake options...
  local name=$1 src=$2
  shift 2
  log "building $name"
  run emcmake cmake -S "$src" -B "$work/$name" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS_MINSIZEREL="$opt_flags -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_MINSIZEREL="$opt_flags $cxx_flags -DNDEBUG" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  run cmake --build "$work/$name" -j"$jobs"
  run cmake --install "$work/$name"
}

cmake_lib SDL2 "${src[libsdl2]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib freetype "${src[freetype]}" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib SDL2_image "${src[libsdl2-image]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
  -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
cmake_lib SDL2_ttf "${src[libsdl2-ttf]}" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF
cmake_lib fmt "${src[fmtlib]}" -DFMT_TEST=OFF -DFMT_DOC=OFF -DFMT_OS=OFF

# SQLite's one-file amalgamation is generated on the host (it needs tclsh), then compiled.
log "building SQLite"
mkdir -p "$work/sqlite" && cd "$work/sqlite"
run "${src[sqlite3]}/configure" --disable-tcl --disable-readline
run make sqlite3.c
# shellcheck disable=SC2086
run emcc $opt_flags $sqlite_flags -c sqlite3.c -o sqlite3.o
run emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
cp sqlite3.h "$prefix/include/"

# nlohmann-json is headers only: the host's copy serves.
cp -r /usr/include/nlohmann "$prefix/include/"

touch "$prefix/.complete"
if [ ! -f "$final/.complete" ]; then
  rm -rf "$final"
  mv "$prefix" "$final"
fi
log "installed in $final"
echo "$final"
