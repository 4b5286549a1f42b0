#!/usr/bin/env bash
# Two builds of the game side by side, in one run on this machine: headless LEVEL1 for 60000
# frames (the landing, then a quarter of an hour standing on the runway: the game's own work a frame, no
# drawing) and an offscreen LEVEL1 at 1280x720 at high quality (the scripted drive's first 300
# frames: the drawing too), each timed as a whole process, five rounds with
# the two builds taking turns so that a busy machine's load falls on both alike. Prints each
# build's median and the ratio of this build to the other (below 1: this one is faster).
#   bench/compare.sh OTHER_BINARY [THIS_BINARY]    (THIS_BINARY: build/release/runwaydock)
set -euo pipefail
cd "$(dirname "$0")/.."
base=${1:?usage: bench/compare.sh OTHER_BINARY [THIS_BINARY]}
this=${2:-build/release/runwaydock}
rounds=${RWD_COMPARE_ROUNDS:-5}
script=tests/driving/park_level1.txt
tmp=$(mktemp -d /tmp/rwd-compare-XXXXXX)
trap 'rm -rf "$tmp"' EXIT

run() {  # BINARY KIND -> seconds
  local bin=$1 kind=$2 t0 t1
  rm -rf "$tmp/data"
  t0=$(date +%s%N)
  if [ "$kind" = headless ]; then
    "$bin" --headless --scene LEVEL1 --frames 60000 --data-dir "$tmp/data" --config-url "" >/dev/null 2>&1
  else
    "$bin" --offscreen --size 1280x720 --quality high --scene LEVEL1 --frames 300 --frame-times 0.0166667 \
      --input "$script" --data-dir "$tmp/data" --config-url "" >/dev/null 2>&1
  fi
  t1=$(date +%s%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f\n", (b - a) / 1e9 }'
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

for kind in headless offscreen; do
  : > "$tmp/this" ; : > "$tmp/base"
  for r in $(seq "$rounds"); do
    # The order flips each round.
    if [ $((r % 2)) -eq 1 ]; then
      run "$this" $kind >> "$tmp/this"; run "$base" $kind >> "$tmp/base"
    else
      run "$base" $kind >> "$tmp/base"; run "$this" $kind >> "$tmp/this"
    fi
  done
  t=$(median < "$tmp/this"); b=$(median < "$tmp/base")
  printf '%-9s this %7.3f s   other %7.3f s   ratio %.3f   (median of %d)\n' "$kind" "$t" "$b" "$(awk -v t="$t" -v b="$b" 'BEGIN { print t / b }')" "$rounds"
done
