#!/usr/bin/env bash
# Plays the game against the game server on this machine: starts ashenwarden-server on a free
# loopback port with its own database folder, runs the game with ServerProxy=Online against it,
# stops the server (SIGTERM: it answers what is under way and writes its databases) and ends with
# the run's record line, the client's half from the game and the server's from the server.
#   scripts/run-online.sh <ashenwarden> <ashenwarden-server> <game folder> [game arguments...]
# The game's --saved DIR puts the server's folder at DIR/Server (default <game folder>/Saved/Server);
# its --clock TIME starts the server's clock there too. The server's clock runs with the wall
# clock, so the game is paced to it (--realtime): simulated minutes ahead of the server's would
# spend more play time than the server has seen pass, and the server refuses such idle syncs.
# The message key and IV are the settings both programs read (Config/LocalGame.ini or
# AW_GAME_SERVER_CIPHERKEY / AW_GAME_SERVER_CIPHERIV); without them a pair is made for this run.
set -euo pipefail
GAME="$1"; SERVER="$2"; ROOT="$3"; shift 3
SAVED="$ROOT/Saved"
CLOCK=()
PACE=(--realtime)
ARGS=("$@")
for ((I = 0; I < ${#ARGS[@]}; ++I)); do
  if [[ "${ARGS[$I]}" == "--realtime" ]]; then PACE=(); fi
  if [[ "${ARGS[$I]}" == "--saved" && $((I + 1)) -lt ${#ARGS[@]} ]]; then SAVED="${ARGS[$((I + 1))]}"; fi
  if [[ "${ARGS[$I]}" == "--clock" && $((I + 1)) -lt ${#ARGS[@]} ]]; then CLOCK=(--clock "${ARGS[$((I + 1))]}"); fi
done
DATA="$SAVED/Server"
mkdir -p "$DATA"
if [[ -z "${AW_GAME_SERVER_CIPHERKEY:-}" || -z "${AW_GAME_SERVER_CIPHERIV:-}" ]] &&
   ! grep -qs '^[[:space:]]*CipherKey[[:space:]]*=[[:space:]]*[^[:space:]]' "$ROOT/Config/LocalGame.ini"; then
  digits() { od -An -N"$1" -tu1 /dev/urandom | tr -s ' ' '\n' | grep -v '^$' | while read -r B; do printf '%d' $((B % 10)); done; }
  export AW_GAME_SERVER_CIPHERKEY="$(digits 32)" AW_GAME_SERVER_CIPHERIV="$(digits 16)"
fi
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
"$SERVER" --root "$ROOT" --data "$DATA" --address 127.0.0.1 --port 0 "${CLOCK[@]}" >"$OUT/server.out" 2>&1 &
SERVER_PID=$!
stop_server() {
  kill -TERM "$SERVER_PID" 2>/dev/null || return 0
  for _ in $(seq 1 200); do kill -0 "$SERVER_PID" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$SERVER_PID" 2>/dev/null || true
  wait "$SERVER_PID" 2>/dev/null || true
}
PORT=""
for _ in $(seq 1 300); do
  PORT="$(sed -n 's/^  port: *\([0-9][0-9]*\)$/\1/p' "$OUT/server.out")"
  [[ -n "$PORT" ]] && break
  kill -0 "$SERVER_PID" 2>/dev/null || break
  sleep 0.1
done
if [[ -z "$PORT" ]]; then
  cat "$OUT/server.out" >&2
  stop_server
  echo "run-online: the server did not start" >&2
  exit 1
fi
cat "$OUT/server.out"
STATUS=0
"$GAME" --root "$ROOT" "${PACE[@]}" "$@" --ini "Server:ServerProxy=Online" --ini "Server:Server_Korea=http://127.0.0.1:$PORT/Main.php" \
  --ini "Server:bAnswerInSendingFrame=True" | tee "$OUT/game.out" || STATUS=$?
stop_server
sed -n '/stopping\|stopped\|account [0-9]* record/p' "$OUT/server.out"
CLIENT="$(sed -n 's/^  record:  \(client .*\); server .*/\1/p' "$OUT/game.out" | tail -n 1)"
ACCOUNT="$(sed -n 's/^  account 1 record: \(.*\) (database .*)$/\1/p' "$OUT/server.out" | tail -n 1)"
if [[ -n "$CLIENT" ]]; then
  echo "  record:  $CLIENT; server ${ACCOUNT:-no record}"
fi
exit "$STATUS"
