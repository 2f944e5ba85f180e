#!/usr/bin/env bash
# Sets up, builds every test with AddressSanitizer and UndefinedBehaviorSanitizer and the
# development tools, and runs them all; then the release build without the tools, every test again.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${AW_TEST_BUILD_DIR:-$ROOT/build/asan}"
"$ROOT/scripts/setup.sh"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DAW_SANITIZE=ON -DAW_BUILD_TESTS=ON -DAW_BUILD_BENCH=ON -DAW_WERROR=ON \
  -DAW_DEVELOPMENT_TOOLS=ON >/dev/null
cmake --build "$BUILD"
(
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$ROOT/Tests/lsan.supp:print_suppressions=0"
  cd "$BUILD"
  ctest --output-on-failure -j "$(nproc)" "$@"
)

# The optimised pass: the build the game ships, without the development tools, with mimalloc
# behind new and delete and the big numbers' x86-64 assembly kernels (the sanitizer pass above runs
# their portable form). One build serves both: every test program runs over it, and the program
# plays the main road (ProgramPlaysTheMainRoadWithoutErrors: a simulated minute that ends with its
# record line and prints no error) and holds docs/commands.md without the tools' commands.
RELEASE="${AW_TEST_RELEASE_BUILD_DIR:-$ROOT/build/release}"
cmake -S "$ROOT" -B "$RELEASE" -G Ninja -DCMAKE_BUILD_TYPE=Release -DAW_BUILD_TESTS=ON -DAW_WERROR=ON \
  -DAW_DEVELOPMENT_TOOLS=OFF >/dev/null
cmake --build "$RELEASE"
cd "$RELEASE"
ctest --output-on-failure -j "$(nproc)" "$@"
