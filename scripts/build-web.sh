#!/usr/bin/env bash
# Builds the web version: bash scripts/build-web.sh
# Installs Emscripten, Chromium (for the browser test) and the tools from Debian's packages, builds
# the C libraries from Debian's source packages into a cache outside the clone
# (DECKHAND_WEB_CACHE, default ~/.cache/deckhand-web; reused while the recipe is unchanged), then
# the game into build-web/, leaving the page in build-web/web/ (index.html and the files beside
# it): serve it with `cd build-web/web && python3 -m http.server`. Nothing comes from anywhere but
# Debian's archive. DECKHAND_JOBS sets the parallel jobs (default 6).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
export DECKHAND_JOBS=${DECKHAND_JOBS:-6}

packages=(emscripten chromium ninja-build cmake dpkg-dev fonttools pngquant sox python3 nodejs)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=(); [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
# apt-get source runs as the caller; building as root is not needed for anything below.

cache=${DECKHAND_WEB_CACHE:-$HOME/.cache/deckhand-web}
emcc_version=$(emcc --version | head -1)
key=$( (cat scripts/web/deps.sh; echo "$emcc_version") | sha256sum | cut -c1-16)
deps=$cache/deps-$key
mkdir -p "$cache"
# Emscripten writes its system libraries into its cache: a private, writable copy of Debian's.
export EM_CACHE=$cache/emcache
[ -d "$EM_CACHE" ] || cp -a /usr/share/emscripten/cache "$EM_CACHE"
# Debian's node-acorn, which emcc needs, for whichever node is first on PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

if [ -f "$deps/done" ]; then
  echo "build-web: libraries from $deps"
else
  echo "build-web: building the libraries into $deps (a few minutes, once)"
  rm -rf "$deps.partial"
  bash scripts/web/deps.sh "$deps.partial/prefix" "$cache/work"
  rm -rf "$deps" && mv "$deps.partial" "$deps" && touch "$deps/done"
  # The sources stay for the next recipe; the build folders are half a gigabyte of nothing needed.
  rm -rf "$cache/work/build"
fi

# The game. The assets the page preloads are prepared afresh each build (the typeface cut to the
# game's characters, scripts/web/prepare_assets.py).
python3 scripts/web/prepare_assets.py build-web/web-assets
[ -f build-web/CMakeCache.txt ] || emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DDECKHAND_WEB=ON -DDECKHAND_WEB_DEPS="$deps/prefix" -DDECKHAND_WEB_ASSETS="$root/build-web/web-assets" -DDECKHAND_WERROR=ON
cmake -S . -B build-web -DDECKHAND_WEB_DEPS="$deps/prefix" >/dev/null
# The preloaded data is packed when the program is linked: a link each build takes in the
# assets prepared above.
rm -f build-web/web/deckhand.js build-web/bench/hub_dive_timing.js
cmake --build build-web -j"$DECKHAND_JOBS"
echo "build-web: the page is in build-web/web/ (serve it: cd build-web/web && python3 -m http.server 8000)"
