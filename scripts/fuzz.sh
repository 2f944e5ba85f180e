#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them:
#   scripts/fuzz.sh <target|all> [seconds] [libFuzzer options...]
# The target as its file is named (fuzz/<Target>.cpp) or in lower case; "all" runs every target of
# fuzz/ in turn, each for the seconds (default 60). Each run ends with a line of its figures
# (executions, seconds, peak memory); the whole output of a run is in build/fuzz/<target>.log and
# the inputs it found in build/fuzz/corpus-<target>. A finding stops that run; the others still run
# and the script then exits 1.
# (AW_JOBS limits the build jobs, every core by default; where the machine has awbuild, the build
# waits for one of its slots.)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
if [[ $# -lt 1 ]]; then
  sed -n '2,3p' "$0" >&2
  exit 2
fi
NAME="${1,,}"
TIME="${2:-60}"
shift $(($# >= 2 ? 2 : 1))
BUILD="$ROOT/build/fuzz"

TARGETS=()
if [[ "$NAME" == "all" ]]; then
  for SOURCE in "$ROOT"/fuzz/*.cpp; do
    BASE="$(basename "$SOURCE" .cpp)"
    TARGETS+=("${BASE,,}")
  done
else
  TARGETS=("$NAME")
fi

AW_WITH_FUZZ=1 "$ROOT/scripts/setup.sh"
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DAW_BUILD_FUZZ=ON -DAW_BUILD_TESTS=OFF -DAW_BUILD_BENCH=OFF >/dev/null
PROGRAMS=("${TARGETS[@]/#/fuzz_}")
if command -v awbuild >/dev/null 2>&1; then
  awbuild "$BUILD" "${PROGRAMS[@]}"
else
  cmake --build "$BUILD" --target "${PROGRAMS[@]}" -j "${AW_JOBS:-$(nproc)}"
fi

FIGURES=()
STATUS=0
for TARGET in "${TARGETS[@]}"; do
  CORPUS="$BUILD/corpus-$TARGET"
  LOG="$BUILD/$TARGET.log"
  mkdir -p "$CORPUS"
  ARGS=("$CORPUS")
  [[ -d "$ROOT/fuzz/seeds/$TARGET" ]] && ARGS+=("$ROOT/fuzz/seeds/$TARGET")
  echo "fuzz: $TARGET for $TIME s"
  RESULT=0
  (cd "$BUILD" && "$BUILD/fuzz/fuzz_$TARGET" -max_total_time="$TIME" -print_final_stats=1 "$@" "${ARGS[@]}") >"$LOG" 2>&1 || RESULT=$?
  EXECS="$(sed -n 's/^stat::number_of_executed_units: *//p' "$LOG" | tail -n 1)"
  RSS="$(sed -n 's/^stat::peak_rss_mb: *//p' "$LOG" | tail -n 1)"
  SPENT="$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$LOG" | tail -n 1)"
  LINE="$(printf '%-22s %12s executions in %5s s, peak RSS %6s MB' "$TARGET" "${EXECS:-?}" "${SPENT:-?}" "${RSS:-?}")"
  if [[ $RESULT -ne 0 ]]; then
    LINE="$LINE: FINDING (exit $RESULT), see $LOG"
    STATUS=1
    tail -n 30 "$LOG"
  fi
  echo "$LINE"
  FIGURES+=("$LINE")
done
if [[ ${#TARGETS[@]} -gt 1 ]]; then
  echo "fuzz: figures"
  printf '  %s\n' "${FIGURES[@]}"
fi
exit "$STATUS"
