#!/usr/bin/env bash
# Installs the Debian packages the build needs, when some are missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config python3 zlib1g-dev
      libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
      libcurl4-openssl-dev libssl-dev nlohmann-json3-dev libtweeny-dev libzip-dev
      libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
      libgtest-dev libgmock-dev libbenchmark-dev fonts-noto-cjk
      clang libclang-rt-14-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
