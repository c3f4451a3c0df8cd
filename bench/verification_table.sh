#!/bin/bash
# Time of the whole verification table (every reference case through the system's case
# runner and through the independent model, then the comparison), as CI runs it.
#   bench/verification_table.sh [BUILD_DIR] [RUNS]
# Prints the wall time of each run and the fastest; the report goes to a scratch file so
# the one in the repository is left as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-3}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
best_ms=
for run in $(seq "$runs"); do
  start_ns=$(date +%s%N)
  python3 verify/run_table.py --build "$build" --report "$scratch/REPORT.md" >"$scratch/out" 2>&1 ||
    { cat "$scratch/out"; exit 1; }
  ms=$((($(date +%s%N) - start_ns) / 1000000))
  printf 'run %d: %d.%03d s (%s)\n' "$run" $((ms / 1000)) $((ms % 1000)) "$(tail -n 1 "$scratch/out")"
  if [ -z "$best_ms" ] || [ "$ms" -lt "$best_ms" ]; then best_ms=$ms; fi
done
printf 'verification table: %d.%03d s (fastest of %d)\n' $((best_ms / 1000)) $((best_ms % 1000)) "$runs"
