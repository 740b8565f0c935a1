#!/usr/bin/env bash
# Builds the reader's fuzzers with clang and runs each for the given number
# of seconds (default 60) on a scratch copy of the seed corpus: the one
# that feeds every input to every window kernel this processor runs and to
# the checker, and the build from the standard library alone.
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-60}
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKORIDO_FUZZ=ON -DKORIDO_TESTS=OFF -DKORIDO_BENCH=OFF >/dev/null
targets=(adatbefajl_fuzz_kernelek adatbefajl_fuzz_szabvany javito_fuzz munkafuzet_fuzz)
cmake --build build-fuzz -j2 --target "${targets[@]}"
for t in "${targets[@]}"; do
  work=$(mktemp -d)
  corpus=fuzz/corpus
  len=4096
  [[ $t == javito_fuzz ]] && corpus=fuzz/corpus-javito
  # Workbooks: a small one whole, and sheets' XML.
  [[ $t == munkafuzet_fuzz ]] && corpus=fuzz/corpus-munkafuzet && len=16384
  echo "fuzzing ($t) for ${secs}s"
  ./build-fuzz/fuzz/$t -max_total_time="$secs" -timeout=10 -max_len=$len -print_final_stats=1 \
    "$work" "$corpus" 2>&1 | tail -n 12
  rm -rf "$work"
done
