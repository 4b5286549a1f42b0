#!/usr/bin/env bash
# Builds the C and C++ libraries the browser build links, for WebAssembly with Debian's
# emscripten, from Debian's own source packages (apt-get source). Emscripten's ports download
# from the internet, which these machines cannot reach, so none is used.
#
# Everything goes into one cache folder outside the tree, keyed by the emscripten version, the
# source package versions and this script, so a second run finds it built and does nothing:
#   ${RWD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/runwaydock-web}/<key>/prefix
# Prints that prefix on its last line.
set -eEuo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # emscripten's JS tools find Debian's acorn there

# The source packages, in build order (each builds on those before it).
packages=(zlib libpng1.6 libjpeg-turbo freetype libsdl2 libsdl2-ttf libsdl2-image bullet sqlite3 pugixml)

cache_root="${RWD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/runwaydock-web}"
mkdir -p "$cache_root/sources"

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

# apt-get source needs deb-src entries: one beside the machine's own Debian entries.
ensure_deb_src() {
  if apt-get source --download-only --print-uris libsdl2 >/dev/null 2>&1; then return; fi
  local list=/etc/apt/sources.list.d/runwaydock-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$list" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo tee /etc/apt/sources.list.d/runwaydock-src.list >/dev/null
  fi
  $sudo apt-get update -qq
}

# The version apt would fetch; when that one cannot be had (a security update whose source is
# not mirrored), the next one the archive lists.
fetch_source() {
  local pkg="$1" dir="$cache_root/sources"
  local versions
  versions=$(apt-cache showsrc "$pkg" | awk '/^Package: /{p=$2} /^Version: /{if (p=="'"$pkg"'") print $2}' | sort -u -V -r)
  for v in $versions; do
    local upstream="${v#*:}"
    if ls "$dir/${pkg}_${upstream}.dsc" >/dev/null 2>&1; then echo "$dir/${pkg}_${upstream}.dsc"; return; fi
    if (cd "$dir" && apt-get source --download-only -qq "$pkg=$v" >/dev/null 2>&1); then
      echo "$dir/${pkg}_${upstream}.dsc"; return
    fi
  done
  echo "web-deps: no source of $pkg could be fetched (is there a deb-src entry?)" >&2
  exit 1
}

ensure_deb_src
dscs=()
for p in "${packages[@]}"; do dscs+=("$(fetch_source "$p")"); done

emver=$(emcc --version | head -1)
key=$( (echo "$emver"; for d in "${dscs[@]}"; do basename "$d"; done; cat "${BASH_SOURCE[0]}") | sha256sum | cut -c1-16)
root="$cache_root/$key"
prefix="$root/prefix"
if [ -f "$root/done" ]; then echo "$prefix"; exit 0; fi

rm -rf "$root"
mkdir -p "$root/src" "$root/build" "$prefix"
jobs=$(nproc)
log="$root/build.log"
echo "web-deps: building ${packages[*]} into $prefix (log: $log)" >&2

unpack() {  # unpack <dsc> → prints the unpacked folder (Debian's patches applied)
  local out="$root/src/$(basename "$1" .dsc)"
  dpkg-source --no-check -x "$1" "$out" >>"$log" 2>&1
  echo "$out"
}

cmake_build() {  # cmake_build <name> <source dir> [cmake options...]
  local name="$1" src="$2"; shift 2
  echo "web-deps: $name" >&2
  emcmake cmake -S "$src" -B "$root/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >>"$log" 2>&1
  cmake --build "$root/build/$name" -j "$jobs" >>"$log" 2>&1
  cmake --install "$root/build/$name" >>"$log" 2>&1
}

src_of() {  # the dsc of a package named in the list
  local i
  for i in "${!packages[@]}"; do if [ "${packages[$i]}" = "$1" ]; then echo "${dscs[$i]}"; return; fi; done
}

trap 'echo "web-deps: failed; the end of $log:" >&2; tail -30 "$log" >&2' ERR

# zlib's own configure script: Debian's patches to its CMake build make a shared library only.
echo "web-deps: zlib" >&2
zlib_src="$(unpack "$(src_of zlib)")"
(cd "$zlib_src" && emconfigure ./configure --static --prefix="$prefix" >>"$log" 2>&1 && emmake make -j "$jobs" libz.a >>"$log" 2>&1 \
  && emmake make install >>"$log" 2>&1)
cmake_build libpng "$(unpack "$(src_of libpng1.6)")" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DPNG_ARM_NEON=off
# CMake misreads type sizes from a WebAssembly test program; the two libjpeg asks for are given.
cmake_build libjpeg "$(unpack "$(src_of libjpeg-turbo)")" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4
# With the zlib above (without it, freetype compiles in a copy of its own, which clashes).
cmake_build freetype "$(unpack "$(src_of freetype)")" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
cmake_build sdl2 "$(unpack "$(src_of libsdl2)")" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_build sdl2_ttf "$(unpack "$(src_of libsdl2-ttf)")" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
cmake_build sdl2_image "$(unpack "$(src_of libsdl2-image)")" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DJPEG_LIBRARY="$prefix/lib/libjpeg.a" -DJPEG_INCLUDE_DIR="$prefix/include"
# Only the dynamics, collision and linear-math libraries, as the desktop links.
cmake_build bullet "$(unpack "$(src_of bullet)")" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET3=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DUSE_GLUT=OFF -DBUILD_SOFTBODY=OFF
cmake_build pugixml "$(unpack "$(src_of pugixml)")" -DPUGIXML_BUILD_TESTS=OFF

# No WAL journal: a browser file system has no shared memory for its index; the store falls
# back to a rollback journal and says so.
# SQLite's source tree makes its one-file amalgamation with the host's compiler and tclsh;
# that file is then compiled for WebAssembly.
echo "web-deps: sqlite" >&2
sqlite_src="$(unpack "$(src_of sqlite3)")"
mkdir -p "$root/build/sqlite-host"
(cd "$root/build/sqlite-host" && "$sqlite_src/configure" --disable-tcl >>"$log" 2>&1 && make -j "$jobs" sqlite3.c >>"$log" 2>&1)
emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_WAL \
    -c "$root/build/sqlite-host/sqlite3.c" -o "$root/build/sqlite3.o" >>"$log" 2>&1
emar rcs "$prefix/lib/libsqlite3.a" "$root/build/sqlite3.o"
cp "$root/build/sqlite-host/sqlite3.h" "$prefix/include/"
for lib in libz libpng16 libjpeg libfreetype libSDL2 libSDL2_ttf libSDL2_image libBulletDynamics libsqlite3 libpugixml; do
  [ -f "$prefix/lib/$lib.a" ] || { echo "web-deps: $lib.a was not built (see $log)" >&2; exit 1; }
done

for d in "${dscs[@]}"; do basename "$d"; done > "$root/versions.txt"
touch "$root/done"
echo "$prefix"
