#!/usr/bin/env bash
# Sets up, builds every test with AddressSanitizer and UndefinedBehaviorSanitizer and the
# development tools, and runs them all; then the release build without the tools, every test again.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${AW_TEST_BUILD_DIR:-$ROOT/build/asan}"
"$ROOT/scripts/setup.sh"
# As many tests at once as there are cores, but no more than one per 2 GB of memory: a sanitizer
# test program takes one to two gigabytes, and the kernel kills one when memory runs out.
MEM_GB=$(awk '/MemTotal/ {print int($2 / 1048576)}' /proc/meminfo)
JOBS=$(nproc)
if [ "$MEM_GB" -gt 0 ] && [ $((MEM_GB / 2)) -lt "$JOBS" ]; then JOBS=$((MEM_GB / 2)); fi
[ "$JOBS" -ge 1 ] || JOBS=1
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DAW_SANITIZE=ON -DAW_BUILD_TESTS=ON -DAW_BUILD_BENCH=ON -DAW_WERROR=ON \
  -DAW_DEVELOPMENT_TOOLS=ON >/dev/null
cmake --build "$BUILD"
(
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$ROOT/Tests/lsan.supp:print_suppressions=0"
  cd "$BUILD"
  ctest --output-on-failure -j "$JOBS" "$@"
)

# The optimised pass: the build the game ships, without the development tools, with mimalloc
# behind new and delete and the big numbers' x86-64 assembly kernels (the sanitizer pass above runs
# their portable form). It builds the two programs and the test programs whose code the optimised
# build changes (the big numbers, the records, the server and the game's own runs); the program
# plays the main road (ProgramPlaysTheMainRoadWithoutErrors: a simulated minute that ends with its
# record line and prints no error) and holds docs/commands.md without the tools' commands. Every
# other test program ran above; AW_TEST_RELEASE_ALL=1 builds and runs all of them here too.
RELEASE="${AW_TEST_RELEASE_BUILD_DIR:-$ROOT/build/release}"
cmake -S "$ROOT" -B "$RELEASE" -G Ninja -DCMAKE_BUILD_TYPE=Release -DAW_BUILD_TESTS=ON -DAW_WERROR=ON \
  -DAW_DEVELOPMENT_TOOLS=OFF >/dev/null
cd "$RELEASE"
if [ "${AW_TEST_RELEASE_ALL:-0}" = 1 ]; then
  cmake --build "$RELEASE"
  ctest --output-on-failure -j "$JOBS" "$@"
else
  BUILT="engine_core_tests game_core_tests game_server_tests game_game_tests"
  # shellcheck disable=SC2086
  cmake --build "$RELEASE" --target ashenwarden ashenwarden-server $BUILT
  # Each test program's shards carry its name as their label: leave out those of the programs not
  # built in this pass.
  SKIP=$(ctest --print-labels | sed -n 's/^  *//p' | grep '_tests$' | grep -vxF -f <(tr ' ' '\n' <<<"$BUILT") | paste -sd '|')
  ctest --output-on-failure -j "$JOBS" ${SKIP:+-LE "^($SKIP)\$"} "$@"
fi
