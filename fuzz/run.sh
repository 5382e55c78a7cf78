#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, ASan+UBSan) and runs each for SECONDS (default 60),
# two at a time at most, each under a memory cap. Extra arguments go to libFuzzer, e.g.
#   fuzz/run.sh 600                      # ten minutes each
#   fuzz/run.sh 0 -runs=10000000         # ten million executions each (0: no time limit)
# New inputs are kept in build-fuzz/corpus/<harness>; a crash leaves crash-* files in the
# current directory: add them to fuzz/regressions/<harness>/ once fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
build=${INKWAY_FUZZ_BUILD:-build-fuzz}
jobs=${INKWAY_JOBS:-3}

# A tree configured already (CI's sanitizer tree, which also holds the tests) is built as it is.
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DINKWAY_FUZZ=ON \
    -DINKWAY_BUILD_TESTS=OFF -DINKWAY_BUILD_BENCH=OFF >/dev/null
fi
nice cmake --build "$build" -j"$jobs" --target inkway_fuzzers

run() {
  local name=$1
  shift
  local corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  local seeds=("fuzz/regressions/$name")
  [ -d "fuzz/seeds/$name" ] && seeds+=("fuzz/seeds/$name")
  case $name in
    prefab_loader | json_reader) seeds+=(assets/levels assets/prefabs/world) ;;
  esac
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=halt_on_error=1 \
    "$build/fuzz/fuzz_$name" "$corpus" "${seeds[@]}" -max_total_time="$seconds" \
    -rss_limit_mb=2048 -malloc_limit_mb=2048 -timeout=10 -max_len=262144 -print_final_stats=1 \
    "$@" 2>"$build/fuzz_$name.log" ||
    { tail -40 "$build/fuzz_$name.log"; echo "fuzz_$name FAILED"; return 1; }
  grep -E "stat::number_of_executed_units|Done [0-9]+ runs" "$build/fuzz_$name.log" |
    sed "s/^/fuzz_$name: /"
}

status=0
for pair in "prefab_loader remote_config" "pointer_script stored_values" "attempt json_reader"; do
  pids=()
  for name in $pair; do
    run "$name" "$@" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
done
exit $status
