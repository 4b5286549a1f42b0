#!/usr/bin/env bash
# The browser test: plays the browser build (the folder given, default build/web/site) in
# Debian's chromium, headless. Installs puppeteer-core from the npm registry (the versions in
# package-lock.json) the first time. Pictures land in build/web/artifacts.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
site="$(cd "${1:-$here/../../build/web/site}" && pwd)"
cd "$here"
if [ ! -d node_modules/puppeteer-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  # puppeteer-core downloads no browser: the test uses the machine's chromium.
  npm ci --no-audit --no-fund --loglevel=error
fi
export RWD_WEB_SITE="$site"
export RWD_WEB_ARTIFACTS="${RWD_WEB_ARTIFACTS:-$(dirname "$site")/artifacts}"
export RWD_DESKTOP_BIN="${RWD_DESKTOP_BIN:-$here/../../build/release/runwaydock}"
# One file at a time: each starts its own browser, and both are heavy on a small machine.
status=0
for t in "$here"/*.test.mjs; do
  node --test "$t" || status=1
done
exit $status
