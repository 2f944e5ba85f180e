#!/bin/sh
# The same seeded run offline and online (against ashenwarden-server on a free loopback port,
# started and stopped by scripts/run-online.sh) ends with the same record line. Both programs'
# clocks start at the given UTC time, so that no day turns during the runs on any machine date.
#   OnlineRecord.sh <ashenwarden> <ashenwarden-server> <game folder> <scratch folder> <clock>
set -eu
GAME="$1"; SERVER="$2"; ROOT="$3"; WORK="$4"; CLOCK="$5"
rm -rf "$WORK"
mkdir -p "$WORK"
# A key and IV for this test only, shared by both programs through the environment.
AW_GAME_SERVER_CIPHERKEY=58209749445923078164062862089986
AW_GAME_SERVER_CIPHERIV=2803482534211706
export AW_GAME_SERVER_CIPHERKEY AW_GAME_SERVER_CIPHERIV
RUN="--seed 20270102 --minutes 2 --clock $CLOCK"
# shellcheck disable=SC2086
timeout 300 "$GAME" --root "$ROOT" --saved "$WORK/offline" $RUN >"$WORK/offline.out" 2>&1
# shellcheck disable=SC2086
timeout 300 "$ROOT/scripts/run-online.sh" "$GAME" "$SERVER" "$ROOT" --saved "$WORK/online" $RUN >"$WORK/online.out" 2>&1
OFFLINE="$(grep '^  record:  ' "$WORK/offline.out" | tail -n 1)"
ONLINE="$(grep '^  record:  ' "$WORK/online.out" | tail -n 1)"
echo "offline: $OFFLINE"
echo "online:  $ONLINE"
grep -q "^  clock:   $CLOCK" "$WORK/online.out" || { echo "the server did not start at the set clock"; exit 1; }
grep -q '^  server:  online proxy' "$WORK/online.out" || { echo "the online run did not use the online proxy"; exit 1; }
grep -q 'stopped after [1-9][0-9]* requests; databases written' "$WORK/online.out" || { echo "the server did not stop cleanly"; exit 1; }
[ -n "$OFFLINE" ] && [ "$OFFLINE" = "$ONLINE" ] || { echo "the records differ"; tail -n 40 "$WORK/online.out"; exit 1; }
echo "the same record"
