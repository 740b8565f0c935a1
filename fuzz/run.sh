#!/usr/bin/env bash
# Builds the reader's fuzzers with clang and runs each for the given number
# of seconds (default 60) on a scratch copy of the seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-60}
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKORIDO_FUZZ=ON -DKORIDO_TESTS=OFF -DKORIDO_BENCH=OFF >/dev/null
cmake --build build-fuzz -j2 --target adatbefajl_fuzz_sse2 adatbefajl_fuzz_portable
for variant in sse2 portable; do
  work=$(mktemp -d)
  echo "fuzzing the $variant reader for ${secs}s"
  ./build-fuzz/fuzz/adatbefajl_fuzz_$variant -max_total_time="$secs" -max_len=4096 -print_final_stats=1 \
    "$work" fuzz/corpus 2>&1 | tail -n 12
  rm -rf "$work"
done
