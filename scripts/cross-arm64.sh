#!/usr/bin/env bash
# Builds the game for arm64 (the phones' processor) with Debian's cross toolchain and runs the
# tests under qemu-user: the portability check for char signedness, alignment and type sizes
# that an x86-64 build cannot make. Not part of CI (the packages and the emulated run take a
# while). The arm64 libraries come through multiarch beside the amd64 ones.
#   scripts/cross-arm64.sh             install what is missing, build in build/arm64, run every test
#   scripts/cross-arm64.sh -R REGEX    only the tests matching REGEX (passed on to ctest)
set -euo pipefail
cd "$(dirname "$0")/.."

arm64_dev=(libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libjpeg-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libbullet-dev libsqlite3-dev libpugixml-dev libcurl4-openssl-dev libgtest-dev libgmock-dev)
packages=(crossbuild-essential-arm64 qemu-user-static)
for p in "${arm64_dev[@]}"; do packages+=("$p:arm64"); done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: ${missing[*]}"
  dpkg --print-foreign-architectures | grep -qx arm64 || $sudo dpkg --add-architecture arm64
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The amd64 build's own packages (headers shared by both, rsvg-convert, python3).
bash scripts/install-deps.sh

build=build/arm64
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.toolchain.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRWD_WERROR=ON -DRWD_BUILD_BENCH=OFF
cmake --build "$build" -j 4
file "$build/runwaydock"
qemu-aarch64-static -L / "$build/runwaydock" --version
# Emulated frames are slow: the timeout of a test is scaled up from its own.
ctest --test-dir "$build" -j 4 --output-on-failure --timeout 900 "$@"
