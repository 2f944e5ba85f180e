#!/usr/bin/env bash
# Sets up, builds every test with AddressSanitizer and UndefinedBehaviorSanitizer, and runs them all.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${AW_TEST_BUILD_DIR:-$ROOT/build/asan}"
"$ROOT/scripts/setup.sh"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DAW_SANITIZE=ON -DAW_BUILD_TESTS=ON -DAW_BUILD_BENCH=ON -DAW_WERROR=ON >/dev/null
cmake --build "$BUILD"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$ROOT/Tests/lsan.supp:print_suppressions=0"
cd "$BUILD"
ctest --output-on-failure -j "$(nproc)" "$@"

# The optimised pass: the build the game ships, with mimalloc behind new and delete and the big
# numbers' x86-64 assembly kernels (the sanitizer pass above runs their portable form). The engine
# core's tests and the game core's (the big numbers held against GMP) run once more over them.
RELEASE="${AW_TEST_RELEASE_BUILD_DIR:-$ROOT/build/release-core}"
cmake -S "$ROOT" -B "$RELEASE" -G Ninja -DCMAKE_BUILD_TYPE=Release -DAW_BUILD_TESTS=ON -DAW_WERROR=ON >/dev/null
cmake --build "$RELEASE" --target engine_core_tests game_core_tests
"$RELEASE/Tests/engine_core_tests" --gtest_brief=1
"$RELEASE/Tests/game_core_tests" --gtest_brief=1
