#!/usr/bin/env bash
# Builds the C libraries of the web build with Emscripten, from Debian's source packages only:
#   bash scripts/web/deps.sh PREFIX WORK
# PREFIX receives include/ and lib/*.a; WORK holds the unpacked sources and the build folders.
# scripts/build-web.sh calls it once per recipe: the cache folder's name carries a hash of this
# file, so a changed recipe builds afresh and an unchanged one is reused.
set -euo pipefail
prefix=$1 work=$2
jobs=${DECKHAND_JOBS:-6}
src=$work/src build=$work/build
mkdir -p "$prefix/include" "$prefix/lib" "$src" "$build"

source_packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer box2d sqlite3 libzip freetype zlib openssl)

# The machine lists only binary archives: the sources come through an APT configuration of
# this folder's own, which leaves the system's lists as they are.
fetch_sources() {
  local apt=$work/apt
  mkdir -p "$apt/lists/partial" "$apt/sources" "$apt/cache/archives/partial"
  for f in /etc/apt/sources.list.d/*.sources; do
    sed 's/^Types: deb$/Types: deb-src/' "$f" >"$apt/sources/$(basename "$f")"
  done
  [ -f /etc/apt/sources.list ] && sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt/sources/list.list" || true
  cat >"$apt/apt.conf" <<CONF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt/sources";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
CONF
  APT_CONFIG=$apt/apt.conf apt-get update -q
  (cd "$src" && for p in "${source_packages[@]}"; do
     ls -d "$src"/"$p"-[0-9]*/ >/dev/null 2>&1 || APT_CONFIG=$apt/apt.conf apt-get source -q --download-only "$p"
   done
   for d in *.dsc; do
     name=${d%%_*}; ls -d "$name"-[0-9]*/ >/dev/null 2>&1 || dpkg-source -x "$d" >/dev/null
   done)
}
# The folder a source package unpacked into.
srcdir() { ls -d "$src"/"$1"-[0-9]*/ | head -1 | sed 's:/$::'; }

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS=-O2)
cmake_lib() {  # cmake_lib NAME SOURCE [options...]
  local name=$1 dir=$2; shift 2
  echo "web deps: $name"
  emcmake cmake -S "$dir" -B "$build/$name" "${common[@]}" "$@" >"$build/$name.log"
  cmake --build "$build/$name" -j"$jobs" >>"$build/$name.log"
  cmake --install "$build/$name" >>"$build/$name.log"
}

fetch_sources
zlib_args=(-DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include")
sdl_dir=-DSDL2_DIR=$prefix/lib/cmake/SDL2

# zlib: its CMake file wants win32/, which Debian's repacked tarball leaves out; its configure works.
echo "web deps: zlib"
rm -rf "$build/zlib" && cp -a "$(srcdir zlib)" "$build/zlib"
(cd "$build/zlib" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j"$jobs" libz.a && emmake make install) >"$build/zlib.log"

cmake_lib sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
cmake_lib box2d "$(srcdir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cmake_lib sdl2_image "$(srcdir libsdl2-image)" "$sdl_dir" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
cmake_lib freetype "$(srcdir freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON "${zlib_args[@]}"
cmake_lib sdl2_ttf "$(srcdir libsdl2-ttf)" "$sdl_dir" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" "${zlib_args[@]}"
cmake_lib sdl2_mixer "$(srcdir libsdl2-mixer)" "$sdl_dir" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF
# Under this Emscripten check_type_size reads every size as 9: libzip is told the two it needs.
cmake_lib libzip "$(srcdir libzip)" -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF \
  -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
  -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF "${zlib_args[@]}" \
  -DHAVE_SIZEOF_OFF_T=TRUE -DSIZEOF_OFF_T=8 -DHAVE_SIZEOF_SIZE_T=TRUE -DSIZEOF_SIZE_T=4

# SQLite: the amalgamation is generated with the machine's own tools, then compiled for the web
# without threads or extension loading.
echo "web deps: sqlite"
mkdir -p "$build/sqlite-gen"
(cd "$build/sqlite-gen" && "$(srcdir sqlite3)/configure" --disable-tcl >/dev/null && make -j"$jobs" sqlite3.c) >"$build/sqlite.log"
emcc -O2 -c "$build/sqlite-gen/sqlite3.c" -o "$build/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0
rm -f "$prefix/lib/libsqlite3.a" && emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
cp "$build/sqlite-gen/sqlite3.h" "$build/sqlite-gen/sqlite3ext.h" "$prefix/include/" 2>/dev/null || cp "$build/sqlite-gen/sqlite3.h" "$prefix/include/"

# OpenSSL: only libcrypto, generic C, no threads, sockets or engines.
echo "web deps: openssl (libcrypto)"
rm -rf "$build/openssl" && cp -a "$(srcdir openssl)" "$build/openssl"
(cd "$build/openssl" &&
  CC=emcc AR=emar RANLIB=emranlib ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine \
    no-sock no-tests no-afalgeng no-ui-console no-async no-secure-memory --prefix="$prefix" --libdir=lib &&
  make -j"$jobs" build_generated && make -j"$jobs" libcrypto.a) >"$build/openssl.log" 2>&1
cp "$build/openssl/libcrypto.a" "$prefix/lib/"
mkdir -p "$prefix/include/openssl" && cp "$build/openssl"/include/openssl/*.h "$prefix/include/openssl/"

# Header-only libraries come from the machine's -dev packages, copied so that the web build's
# include path holds nothing of the desktop's system folders.
for d in nlohmann CLI spdlog fmt; do rm -rf "${prefix:?}/include/$d"; cp -a "/usr/include/$d" "$prefix/include/"; done
echo "web deps: done in $prefix"
