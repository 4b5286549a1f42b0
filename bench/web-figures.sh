#!/usr/bin/env bash
# The browser build's figures (bench/web-figures.mjs) against the desktop offscreen build, in
# one run: builds both when missing. Prints JSON.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/release/runwaydock ] || { cmake --preset release >/dev/null && cmake --build --preset release -j "$(nproc)"; }
[ -f build/web/site/runwaydock.wasm ] || scripts/web.sh
(cd tests/web && { [ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --loglevel=error; })
RWD_WEB_SITE="$PWD/build/web/site" RWD_DESKTOP_BIN="$PWD/build/release/runwaydock" node bench/web-figures.mjs
