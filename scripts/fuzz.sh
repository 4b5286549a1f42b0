#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/CMakeLists.txt, clang, one build dir: build/fuzz) and runs
# each for a bounded time from its seed corpus in fuzz/corpus/<target>, two at a time.
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET ...]   default 20 s each, every target
# Exit status 0 when nothing was found; a finding leaves its input as build/fuzz/<target>-crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(config_document scene_loader input_script sound_recipe png_size)
fi
out=build/fuzz
cmake -S fuzz -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=None >/dev/null
cmake --build "$out" -j "${FUZZ_JOBS:-$(nproc)}" >/dev/null

# Longest input per target: about twice the largest seed, so the runs explore near real shapes.
max_len() {
  case "$1" in
    png_size) echo 256 ;;
    sound_recipe) echo 2048 ;;
    *) echo 4096 ;;
  esac
}

run_one() {
  local t=$1 work="$out/corpus/$1"
  mkdir -p "$work"
  cp fuzz/corpus/"$t"/* "$work/"
  if "$out/${t}_fuzz" -max_total_time="$seconds" -max_len="$(max_len "$t")" -timeout=5 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$out/$t-" "$work" >"$out/$t.log" 2>&1; then
    echo "== $t: $(awk '/^stat::number_of_executed_units/ {print $2}' "$out/$t.log") runs in ${seconds} s" \
      "($(awk '/^stat::average_exec_per_sec/ {print $2}' "$out/$t.log")/s), corpus $(ls "$work" | wc -l) inputs" \
      "($(ls fuzz/corpus/"$t" | wc -l) seeds)"
  else
    echo "== $t: FAILED (log below; input in $out/$t-*)"
    tail -n 40 "$out/$t.log"
    return 1
  fi
}
export -f run_one max_len
export out seconds
printf '%s\n' "${targets[@]}" | xargs -P "${FUZZ_PARALLEL:-2}" -I{} bash -c 'run_one {}'
