#!/usr/bin/env bash
# Sets up, builds and runs the game headless on its embedded offline server.
# Arguments are passed to the game (see `ashenwarden --help`).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/setup.sh"
cmake -S "$ROOT" -B "$ROOT/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DAW_BUILD_TESTS=OFF >/dev/null
cmake --build "$ROOT/build/release" --target ashenwarden
exec "$ROOT/build/release/ashenwarden" --root "$ROOT" "$@"
