#!/usr/bin/env bash
# The browser build: installs what is missing (Debian's emscripten, chromium for the browser
# test, and the tools the libraries build with), builds the libraries from Debian's source
# packages once (scripts/web-deps.sh, cached outside the tree), then the game into
# build/web/site: index.html, page.js, runwaydock.js, runwaydock.wasm and runwaydock.data, a
# static folder any web server serves.
#   scripts/web.sh            build
#   scripts/web.sh --serve    build, then serve the folder on 127.0.0.1 and print the address
#   scripts/web.sh --test     build, then run the browser test (tests/web)
set -euo pipefail
cd "$(dirname "$0")/.."

serve=false
test=false
for a in "$@"; do
  case "$a" in
    --serve) serve=true ;;
    --test) test=true ;;
    *) echo "usage: scripts/web.sh [--serve] [--test]" >&2; exit 2 ;;
  esac
done

bash scripts/install-deps.sh
packages=(emscripten chromium dpkg-dev tcl nodejs npm)
missing=()
for p in "${packages[@]}"; do
  # node may come from elsewhere than Debian's package; what counts is that it runs.
  if [ "$p" = nodejs ] && command -v node >/dev/null; then continue; fi
  if [ "$p" = npm ] && command -v npm >/dev/null; then continue; fi
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then missing+=("$p"); fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Debian's emscripten runs its JavaScript tools with the machine's node, which must find
# Debian's own modules (acorn) there.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

prefix="$(bash scripts/web-deps.sh | tail -1)"
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DRWD_WEB_PREFIX="$prefix" \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
cmake --build build/web -j "$(nproc)"
site="$PWD/build/web/site"
echo "The page: $site"

if $test; then
  bash tests/web/run.sh "$site"
fi
if $serve; then
  port="${RWD_WEB_PORT:-8080}"
  echo "Serving on http://127.0.0.1:$port/ (Ctrl+C stops)"
  exec python3 scripts/web-serve.py --port "$port" "$site"
fi
