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
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"
# Each fuzzer gets its seconds on one core, as many side by side as the
# machine has cores: the same search on any machine, sooner on a larger one.
fuzz() {
  local t=$1 work corpus=fuzz/corpus len=4096
  work=$(mktemp -d)
  [[ $t == javito_fuzz ]] && corpus=fuzz/corpus-javito
  # Workbooks: a small one whole, and sheets' XML.
  [[ $t == munkafuzet_fuzz ]] && corpus=fuzz/corpus-munkafuzet && len=16384
  local rc=0
  ./build-fuzz/fuzz/$t -max_total_time="$secs" -timeout=10 -max_len=$len -print_final_stats=1 "$work" "$corpus" || rc=$?
  rm -rf "$work"
  return $rc
}
logs=$(mktemp -d)
pids=()
failed=0
wait_one() {
  local i=$1
  echo "fuzzed (${targets[$i]}) for ${secs}s"
  if wait "${pids[$i]}"; then
    tail -n 12 "$logs/$i"
  else
    failed=1
    cat "$logs/$i"
    echo "FAILED: ${targets[$i]}"
  fi
}
for i in "${!targets[@]}"; do
  # A slot frees when the oldest fuzzer still running ends.
  if ((i >= $(nproc))); then
    wait_one $((i - $(nproc)))
  fi
  fuzz "${targets[$i]}" >"$logs/$i" 2>&1 &
  pids[i]=$!
done
first=$((${#targets[@]} > $(nproc) ? ${#targets[@]} - $(nproc) : 0))
for ((i = first; i < ${#targets[@]}; i++)); do
  wait_one "$i"
done
rm -rf "$logs"
exit $failed
