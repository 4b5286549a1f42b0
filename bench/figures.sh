#!/usr/bin/env bash
# The README's "Figures", measured on this machine from a release build:
#   bench/figures.sh [BUILD_DIR]      (default build/release; build it first)
# start to first frame and headless speed from the Google Benchmark programs beside this
# script, the offscreen frame time from bench_level_render, the peak memory of whole runs
# (GNU time's maximum resident set size, median of 3) and the size of an install and of the
# Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
bin=$build/runwaydock
tmp=$(mktemp -d /tmp/rwd-figures-XXXXXX)
trap 'rm -rf "$tmp"' EXIT

echo "== start to first frame (bench_startup, median of 5)"
env -u DISPLAY "$build/bench/bench_startup" --benchmark_filter='BM_StartToFirstFrame/this_(offscreen|headless)' \
  --benchmark_report_aggregates_only=true 2>&1 | grep -E "_median" || true

echo "== offscreen frame time, LEVEL1 taxiing at 1280x720, frames 50-400, no multisampling as --msaa auto picks on a software rasterizer (bench_level_render)"
RWD_LEVEL_FRAMES=400 RWD_LEVEL_MSAA=0 "$build/bench/bench_level_render" --benchmark_filter=BM_Level1TaxiOffscreen 2>&1 | grep -E "^BM" || true

echo "== headless speed, LEVEL1 60 s of taxiing (bench_level, median of 5)"
"$build/bench/bench_level" --benchmark_filter=BM_Level1Taxi60s 2>&1 | grep -E "median" || true

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
peak() {
  for i in 1 2 3; do
    /usr/bin/time -f "%M" -o "$tmp/rss" "$bin" "$@" --data-dir "$tmp/data$i" >/dev/null 2>&1
    cat "$tmp/rss"
  done | median
}
echo "== peak memory (maximum resident set, KiB, median of 3)"
echo "headless LEVEL1 600 frames:  $(peak --headless --scene LEVEL1 --frames 600)"
echo "offscreen LEVEL1 600 frames: $(peak --offscreen --scene LEVEL1 --frames 600)"
echo "offscreen menu 600 frames:   $(peak --offscreen --frames 600)"

echo "== install size"
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
# The binary is installed in games/ (as Debian wants a game), or bin/ in older builds.
binary=/games/runwaydock
[ -e "$tmp/prefix$binary" ] || binary=/bin/runwaydock
for p in "" "$binary" /share/runwaydock /share/icons; do
  echo "$(du -sh "$tmp/prefix$p" | cut -f1)	<prefix>$p"
done
if command -v cpack >/dev/null && command -v dpkg-deb >/dev/null; then
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/deb" >/dev/null 2>&1
  deb=$(ls "$tmp"/deb/*.deb)
  echo "package $(basename "$deb"): $(du -h "$deb" | cut -f1), Installed-Size $(dpkg-deb -f "$deb" Installed-Size) KiB"
fi
