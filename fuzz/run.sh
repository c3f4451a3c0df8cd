#!/bin/bash
# Builds the libFuzzer targets with clang in their own build directory and runs them.
#
#   fuzz/run.sh [SECONDS]     fuzz every target for SECONDS (default 30), all at once, over
#                             its committed corpus; new inputs go to the build directory
#   fuzz/run.sh --regress     run every target once over its committed corpus
#
# FUZZ_BUILD_DIR chooses the build directory (default build-fuzz in the source tree). One
# already configured with -DTORVEX_FUZZ=ON (CI's sanitizer build) is used as it stands;
# only the fuzz targets are brought up to date.
# Prints the executions of each target and exits non-zero when a target crashes or a
# property does not hold; the input that did it is kept as BUILD/artifacts/TARGET-crash-*.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
build_dir=${FUZZ_BUILD_DIR:-$source_dir/build-fuzz}

mode=timed
seconds=30
case ${1:-} in
  --regress | --regression) mode=regression ;;
  "") ;;
  *[!0-9]* | 0)
    echo "usage: $0 [SECONDS | --regress]" >&2
    exit 2
    ;;
  *) seconds=$1 ;;
esac

targets=()
for src in "$here"/*_fuzz.cpp; do
  targets+=("$(basename "$src" .cpp)")
done

mkdir -p "$build_dir"
if ! grep -qx 'TORVEX_FUZZ:BOOL=ON' "$build_dir/CMakeCache.txt" 2>/dev/null; then
  CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build_dir" -G Ninja -DTORVEX_FUZZ=ON \
    -DTORVEX_SANITIZE=ON -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    >"$build_dir/fuzz-configure.log" 2>&1 ||
    { cat "$build_dir/fuzz-configure.log" >&2; exit 1; }
fi
ninja -C "$build_dir" "${targets[@]}" >"$build_dir/fuzz-build.log" 2>&1 ||
  { cat "$build_dir/fuzz-build.log" >&2; exit 1; }

mkdir -p "$build_dir/artifacts" "$build_dir/logs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# Runs one target; its output goes to logs/TARGET.log.
run_target() {
  local target=$1
  local exe="$build_dir/fuzz/$target"
  local corpus="$here/corpus/${target%_fuzz}"
  local log="$build_dir/logs/$target.log"
  local options=(-artifact_prefix="$build_dir/artifacts/$target-" -print_final_stats=1)
  if [ "$mode" = regression ]; then
    "$exe" "${options[@]}" -runs=0 "$corpus" >"$log" 2>&1
  else
    # New inputs go to a work corpus in the build directory; the committed one stays as it is.
    local work="$build_dir/corpus/${target%_fuzz}"
    mkdir -p "$work"
    "$exe" "${options[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      "$work" "$corpus" >"$log" 2>&1
  fi
}

pids=()
for target in "${targets[@]}"; do
  run_target "$target" &
  pids+=($!)
done

passed=0
failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  log="$build_dir/logs/$target.log"
  status=0
  wait "${pids[$i]}" || status=$?
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  corpus_files=$(find "$here/corpus/${target%_fuzz}" -type f | wc -l)
  if [ "$status" -eq 0 ]; then
    passed=$((passed + 1))
    echo "$target: ok, ${executions:-0} executions, $corpus_files committed inputs"
  else
    failed=$((failed + 1))
    echo "$target: FAILED (status $status) after ${executions:-?} executions:"
    # The report from its first line on, and where the input that did it was kept.
    sed -n '/ERROR:\|runtime error:\|property does not hold/,$p' "$log" | head -n 20
    grep -m 1 'Test unit written to' "$log" || true
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
