#!/usr/bin/env bash
# Sets up, builds and runs the game headless (by default one simulated minute).
# Arguments are passed to the game (see `scripts/run.sh --help`). AW_RUN_BUILD_DIR picks the build
# folder (default build/release). With --online the game plays against ashenwarden-server, started
# on a free loopback port for the run and stopped after it (see scripts/run-online.sh).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/setup.sh"
BUILD="${AW_RUN_BUILD_DIR:-$ROOT/build/release}"
ONLINE=0
ARGS=()
for ARG in "$@"; do
  if [[ "$ARG" == "--online" ]]; then ONLINE=1; else ARGS+=("$ARG"); fi
done
TARGETS=(ashenwarden)
[[ $ONLINE == 1 ]] && TARGETS+=(ashenwarden-server)
mkdir -p "$BUILD"
echo "run: building ${TARGETS[*]} in $BUILD (a few minutes the first time)"
if ! { cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DAW_BUILD_TESTS=OFF &&
       cmake --build "$BUILD" --target "${TARGETS[@]}"; } >"$BUILD/run-build.log" 2>&1; then
  tail -n 40 "$BUILD/run-build.log" >&2
  echo "run: the build failed; the whole log is $BUILD/run-build.log" >&2
  exit 1
fi
if [[ $ONLINE == 1 ]]; then
  exec "$ROOT/scripts/run-online.sh" "$BUILD/ashenwarden" "$BUILD/ashenwarden-server" "$ROOT" "${ARGS[@]}"
fi
exec "$BUILD/ashenwarden" --root "$ROOT" "${ARGS[@]}"
