#!/usr/bin/env bash
# Builds every fuzz target of fuzz/ with clang (libFuzzer, address and
# undefined-behaviour sanitizers) and runs them side by side for a bounded
# time: FUZZ_SECONDS each (default 60). A crash, a hang past 10 s on one
# input, or a leak fails the run; the input is left in the build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-60}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_PROJECT_INCLUDE="$root/fuzz/fuzz.cmake" >/dev/null
targets=()
for src in "$root"/fuzz/*_fuzz.cpp; do
  targets+=("$(basename "$src" .cpp)")
done
cmake --build "$build" --target "${targets[@]}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pids=()
for t in "${targets[@]}"; do
  corpus="$build/fuzz/corpus-$t"
  mkdir -p "$corpus"
  seeds=()
  [ -d "$root/fuzz/seeds/$t" ] && seeds=("$root/fuzz/seeds/$t")
  (cd "$build/fuzz" && "./$t" -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
     -print_final_stats=1 "$corpus" "${seeds[@]}" >"$t.log" 2>&1) &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "${targets[$i]}: passed ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz/${targets[$i]}.log" | grep -o '[0-9]*$') runs)"
  else
    echo "${targets[$i]}: FAILED, see $build/fuzz/${targets[$i]}.log"
    tail -n 40 "$build/fuzz/${targets[$i]}.log"
    status=1
  fi
done
exit $status
