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
# Line tables only (-g1): a sanitizer's report still names every frame's function, file and line,
# and the build takes a third less time and half the disk. A build for the debugger sets -g itself.
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DAW_SANITIZE=ON -DAW_BUILD_TESTS=ON \
  -DAW_BUILD_BENCH=ON -DAW_WERROR=ON -DAW_DEVELOPMENT_TOOLS=ON >/dev/null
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
# their portable form), statically linked: every test program again, on the code as it ships.
RELEASE="${AW_TEST_RELEASE_BUILD_DIR:-$ROOT/build/release}"
# (The sanitizer pass has already compiled every header on its own.)
cmake -S "$ROOT" -B "$RELEASE" -G Ninja -DCMAKE_BUILD_TYPE=Release -DAW_BUILD_TESTS=ON -DAW_WERROR=ON \
  -DAW_DEVELOPMENT_TOOLS=OFF -DAW_HEADER_CHECK=OFF >/dev/null
cmake --build "$RELEASE"
cd "$RELEASE"
ctest --output-on-failure -j "$JOBS" "$@"
