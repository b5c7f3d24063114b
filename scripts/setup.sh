#!/usr/bin/env bash
# Installs the Debian packages Tagalong builds against, only those that are missing.
set -euo pipefail
packages=(cmake g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libvorbis-dev libbox2d-dev
          nlohmann-json3-dev libfontconfig-dev fonts-wqy-microhei xvfb xauth
          libgtest-dev libgmock-dev libbenchmark-dev python3 xdotool x11-utils libx11-dev
          clang libclang-rt-14-dev
          zlib1g-dev libzstd-dev libpugixml-dev tiled lld valgrind vorbis-tools openbox imagemagick)
bash "$(dirname "$0")/apt-install.sh" "${packages[@]}"
