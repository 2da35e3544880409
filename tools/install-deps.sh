#!/usr/bin/env bash
# Installs the Debian packages the build, the game, the asset pipeline and the sanitizer suite
# need, if any is missing.
set -euo pipefail
packages=(
  cmake g++ make pkg-config
  libbox2d-dev rapidjson-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libgtest-dev libgmock-dev
  clang-14 libclang-rt-14-dev llvm-14
  librsvg2-bin imagemagick sox libsox-fmt-all lame vorbis-tools
  fonts-dejavu-core fonts-liberation fonts-comic-neue fonts-leckerli-one
  fonts-droid-fallback fonts-symbola
)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
