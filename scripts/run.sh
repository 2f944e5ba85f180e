#!/usr/bin/env bash
# Sets up, builds and runs the game headless (by default one simulated minute).
# Arguments are passed to the game (see `scripts/run.sh --help`). AW_RUN_BUILD_DIR picks the build
# folder (default build/release).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/setup.sh"
BUILD="${AW_RUN_BUILD_DIR:-$ROOT/build/release}"
mkdir -p "$BUILD"
echo "run: building ashenwarden in $BUILD (a few minutes the first time)"
if ! { cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DAW_BUILD_TESTS=OFF &&
       cmake --build "$BUILD" --target ashenwarden; } >"$BUILD/run-build.log" 2>&1; then
  tail -n 40 "$BUILD/run-build.log" >&2
  echo "run: the build failed; the whole log is $BUILD/run-build.log" >&2
  exit 1
fi
exec "$BUILD/ashenwarden" --root "$ROOT" "$@"
