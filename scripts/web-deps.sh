#!/usr/bin/env bash
# Builds the game's libraries for the web from Debian's own source packages into PREFIX:
#   bash scripts/web-deps.sh PREFIX WORKDIR
# Called by scripts/web.sh, which skips it while PREFIX holds a build of this very file. The source
# list is made at run time from the machine's apt sources, under an apt configuration of its own:
# the system's apt setup is left as it is.
set -euo pipefail
prefix=$1 work=$2
jobs=${WEB_JOBS:-$(nproc)}
mkdir -p "$prefix" "$work"
prefix=$(cd "$prefix" && pwd) work=$(cd "$work" && pwd)

# apt-get source needs deb-src entries: the machine's own entries with their type changed.
apt_dir=$work/apt
rm -rf "$apt_dir"
mkdir -p "$apt_dir"/sources.list.d "$apt_dir"/lists/partial "$apt_dir"/cache "$apt_dir"/archives/partial
: > "$apt_dir/sources.list"
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$list" ] && sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >> "$apt_dir/sources.list"
done
for sources in /etc/apt/sources.list.d/*.sources; do
  [ -f "$sources" ] && sed -E 's/^Types:.*/Types: deb-src/' "$sources" > "$apt_dir/sources.list.d/$(basename "$sources")"
done
cat > "$apt_dir/apt.conf" <<EOF
Dir::Etc::sourcelist "$apt_dir/sources.list";
Dir::Etc::sourceparts "$apt_dir/sources.list.d";
Dir::State::lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
Dir::Cache::archives "$apt_dir/archives";
APT::Sandbox::User "root";
EOF
export APT_CONFIG=$apt_dir/apt.conf
# A source that cannot be reached leaves its own indices out; the packages below say what is missing.
apt-get update -qq || echo "web-deps: some source indices could not be fetched"

src=$work/src
rm -rf "$src"
mkdir -p "$src"
# Each package alone, so one that the security suite lists but no longer serves can fall back to
# the release's own version.
fetch() {
  local package=$1 suite
  (cd "$src" && apt-get source -qq "$package" >/dev/null 2>&1) && return 0
  for suite in $(grep -hoE '^Suites:.*' "$apt_dir"/sources.list.d/*.sources 2>/dev/null | cut -d: -f2); do
    (cd "$src" && apt-get source -qq "$package/$suite" >/dev/null 2>&1) && return 0
  done
  echo "web-deps: the Debian source of '$package' could not be fetched" >&2
  return 1
}
for package in zlib libzstd libogg libvorbis freetype box2d nlohmann-json3 pugixml libsdl2 libsdl2-ttf libsdl2-image \
               libsdl2-mixer; do
  fetch "$package"
done
dir_of() { find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

export CFLAGS="-O2" CXXFLAGS="-O2"
# emcc's JavaScript passes need acorn, which Debian keeps in its own node module folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
configure() {   # configure SOURCE BUILD [cmake options...]
  local source=$1 build=$2; shift 2
  emcmake cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "$@" >/dev/null
}
build_cmake() {   # build_cmake PACKAGE [SUBFOLDER] -- [cmake options...]
  local package=$1 sub=$2; shift 3
  local source
  source=$(dir_of "$package")/$sub
  echo "web-deps: $package"
  rm -rf "$work/build/$package"
  configure "$source" "$work/build/$package" "$@"
  cmake --build "$work/build/$package" -j "$jobs" >/dev/null
  cmake --install "$work/build/$package" >/dev/null
}

# zlib's repacked source builds its library from its C files directly.
echo "web-deps: zlib"
zlib=$(dir_of zlib)
mkdir -p "$work/build/zlib" "$prefix/include" "$prefix/lib/pkgconfig"
for c in "$zlib"/*.c; do
  emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$c" -o "$work/build/zlib/$(basename "$c" .c).o"
done
emar rcs "$prefix/lib/libz.a" "$work/build/zlib"/*.o
cp "$zlib/zlib.h" "$zlib/zconf.h" "$prefix/include/"

build_cmake libzstd build/cmake -- -DZSTD_BUILD_PROGRAMS=OFF -DZSTD_BUILD_SHARED=OFF -DZSTD_BUILD_STATIC=ON \
  -DZSTD_BUILD_TESTS=OFF -DZSTD_MULTITHREAD_SUPPORT=OFF -DZSTD_LEGACY_SUPPORT=OFF
# CMake reads a type's size out of the test program, which emcc writes as JavaScript: libogg's
# sizes are given (wasm32).
sizes=()
for size in INT16_SIZE=2 UINT16_SIZE=2 U_INT16_SIZE=2 INT32_SIZE=4 UINT32_SIZE=4 U_INT32_SIZE=4 INT64_SIZE=8 \
            SHORT_SIZE=2 INT_SIZE=4 LONG_SIZE=4 LONG_LONG_SIZE=8; do
  sizes+=("-D${size}" "-DHAVE_${size%%=*}=TRUE")
done
build_cmake libogg "" -- -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${sizes[@]}"
build_cmake libvorbis "" -- -DBUILD_TESTING=OFF
# freetype against the same zlib as everything else, and nothing more.
build_cmake freetype "" -- -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
build_cmake box2d "" -- -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build_cmake nlohmann-json3 "" -- -DJSON_BuildTests=OFF
build_cmake pugixml "" -- -DPUGIXML_BUILD_TESTS=OFF
build_cmake libsdl2 "" -- -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
build_cmake libsdl2-ttf "" -- -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
# PNG through the image library's own decoder; no other format is asked for.
build_cmake libsdl2-image "" -- -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF
# Its installed configuration asks for libpng and libjpeg even when its own decoder reads them.
sed -i -E 's/^if\(SDL2IMAGE_(PNG|JPG) AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_\1 AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
  "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
# WAV effects and Ogg Vorbis through libvorbis; no other format.
build_cmake libsdl2-mixer "" -- -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF
echo "web-deps: done in $prefix"
