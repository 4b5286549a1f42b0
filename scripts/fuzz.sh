#!/usr/bin/env bash
# Builds the fuzz target of the configuration document reader with clang's libFuzzer and runs it
# for a bounded time (default 30 s) from the seed corpus. Exit status 0 when nothing was found.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
out=build/fuzz
mkdir -p "$out/corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Isrc fuzz/config_document_fuzz.cpp src/remote/ConfigDocument.cpp src/platform/xml/XmlDocument.cpp -lpugixml -o "$out/config_document_fuzz"
cp fuzz/corpus/config_document/* "$out/corpus/"
cd "$out"
./config_document_fuzz -max_total_time="$seconds" -max_len=4096 -timeout=5 -print_final_stats=1 corpus 2>&1 | tail -n 12
