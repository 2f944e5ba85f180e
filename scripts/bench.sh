#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them all (or those named).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/setup.sh"
cmake -S "$ROOT" -B "$ROOT/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DAW_BUILD_TESTS=OFF -DAW_BUILD_BENCH=ON >/dev/null
cmake --build "$ROOT/build/bench"
for b in "$ROOT"/build/bench/bench/bench_*; do
  name=$(basename "$b")
  if [[ $# -eq 0 ]] || [[ " $* " == *" ${name#bench_} "* ]]; then
    echo "== $name"; "$b" --benchmark_min_time=0.2
  fi
done
