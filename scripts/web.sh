#!/usr/bin/env bash
# Builds the game for the web into build/web (tagalong.html, .js, .wasm, .data) with Debian's
# emscripten, against libraries built from Debian's source packages once and kept in a cache.
#   bash scripts/web.sh            build
#   bash scripts/web.sh --serve    build, then serve build/web on 127.0.0.1 (PORT, default 8080)
# docs/web.md tells the route and its pitfalls.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=0
case "${1:-}" in
  --serve) serve=1 ;;
  "") ;;
  *) echo "usage: bash scripts/web.sh [--serve]" >&2; exit 2 ;;
esac

packages=(emscripten nodejs node-acorn chromium cmake make pkg-config dpkg-dev python3)
bash scripts/apt-install.sh "${packages[@]}"

jobs=${WEB_JOBS:-$(nproc)}
cache=${TAGALONG_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tagalong-web}
emscripten_version=$(cat /usr/share/emscripten/emscripten-version.txt | tr -d '"[:space:]')

# emcc's own cache is frozen by the package: a private configuration with a copy of it.
em_dir=$cache/emscripten-$emscripten_version
if [ ! -f "$em_dir/config" ]; then
  echo "web: a private emscripten cache in $em_dir"
  rm -rf "$em_dir"
  mkdir -p "$em_dir"
  cp -a /usr/share/emscripten/cache "$em_dir/cache"
  sed -e 's/^FROZEN_CACHE.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten > "$em_dir/config.new"
  printf "\nCACHE = '%s'\n" "$em_dir/cache" >> "$em_dir/config.new"
  mv "$em_dir/config.new" "$em_dir/config"
fi
export EM_CONFIG=$em_dir/config
# emcc's JavaScript passes need acorn, which Debian keeps in its own node module folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# The first compile installs the system headers into the cache: once, before parallel compiles race for it.
if [ ! -f "$em_dir/warm" ]; then
  echo 'int main(void) { return 0; }' > "$em_dir/warm.c"
  emcc -c "$em_dir/warm.c" -o "$em_dir/warm.o"
  touch "$em_dir/warm"
fi

# The libraries, rebuilt only when their recipe or the compiler changes.
key=$( (cat scripts/web-deps.sh; echo "$emscripten_version") | sha256sum | cut -c1-16)
deps=$cache/deps-$key
if [ ! -f "$deps/built" ]; then
  echo "web: building the libraries from Debian's sources into $deps"
  started=$(date +%s)
  rm -rf "$deps"
  WEB_JOBS=$jobs bash scripts/web-deps.sh "$deps/prefix" "$deps/work"
  rm -rf "$deps/work"
  echo "$(( $(date +%s) - started )) s" > "$deps/built"
fi
prefix=$deps/prefix
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=


emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release -DTAGALONG_UNITY=ON -DTAGALONG_WERROR=ON \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DTAGALONG_FONTCONFIG=OFF >/dev/null
cmake --build build/web -j "$jobs" --target tagalong
ls -l build/web/tagalong.html build/web/tagalong.js build/web/tagalong.wasm build/web/tagalong.data | awk '{print "web: " $5 "\t" $9}'

if [ "$serve" = 1 ]; then
  port=${PORT:-8080}
  echo "web: serving build/web at http://127.0.0.1:$port/tagalong.html (Ctrl+C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
fi
