#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs one: scripts/fuzz.sh <target> [seconds]
# (the target as its file is named, fuzz/<Target>.cpp, or in lower case)
# (AW_JOBS limits the build jobs; every core by default)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
NAME="${1,,}"
AW_WITH_FUZZ=1 "$ROOT/scripts/setup.sh"
CXX=clang++ cmake -S "$ROOT" -B "$ROOT/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DAW_BUILD_FUZZ=ON -DAW_BUILD_TESTS=OFF >/dev/null
cmake --build "$ROOT/build/fuzz" --target "fuzz_$NAME" -j "${AW_JOBS:-$(nproc)}"
mkdir -p "$ROOT/build/fuzz/corpus-$NAME"
SEEDS="$ROOT/fuzz/seeds/$NAME"
ARGS=("$ROOT/build/fuzz/corpus-$NAME")
[[ -d "$SEEDS" ]] && ARGS+=("$SEEDS")
"$ROOT/build/fuzz/fuzz/fuzz_$NAME" -max_total_time="${2:-60}" -print_final_stats=1 "${ARGS[@]}"
