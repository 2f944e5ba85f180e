#!/bin/sh
# Two starts of the program on one fresh save folder: the first a new player (a scripted run of its
# own), the second the same player again with another script. The second start's output and log are
# checked for every expected line (each a fixed string); an expected line written "1:<line>" is
# looked for in the first start's output and log instead. Neither start may print an error line.
# AW_RUN_FLAGS, when set, holds program flags given to both starts.
# Usage: TwoStartsRun.sh <ashenwarden> <game folder> <work folder> <frames> <first script> <second script> <expected>...
set -u
PROGRAM=$1
GAME=$2
WORK=$3
FRAMES=$4
FIRST=$5
SECOND=$6
shift 6
FLAGS=${AW_RUN_FLAGS:-}
rm -rf "$WORK"
mkdir -p "$WORK"
# shellcheck disable=SC2086
"$PROGRAM" --seed 3 --frames "$FRAMES" --root "$GAME" --saved "$WORK/Saved" $FLAGS --script "$GAME/$FIRST" > "$WORK/first.txt" 2>&1
# Moved, not copied: the second start's checks read only the log the second start wrote.
mv "$WORK/Saved/Logs/Ashenwarden.log" "$WORK/first.log" 2>/dev/null
# shellcheck disable=SC2086
"$PROGRAM" --seed 3 --frames "$FRAMES" --root "$GAME" --saved "$WORK/Saved" $FLAGS --script "$GAME/$SECOND" > "$WORK/second.txt" 2>&1
STATUS=0
if ! grep -F -q "new player: account created" "$WORK/first.txt"; then
  echo "the first start made no new player"
  STATUS=1
fi
if grep -F -q "new player" "$WORK/second.txt"; then
  echo "the second start made a new player instead of logging in as the first one"
  STATUS=1
fi
for EXPECTED in "$@"; do
  case "$EXPECTED" in
    1:*)
      if ! cat "$WORK/first.txt" "$WORK/first.log" 2>/dev/null | grep -F -q -- "${EXPECTED#1:}"; then
        echo "missing in the first start: ${EXPECTED#1:}"
        STATUS=1
      fi
      ;;
    *)
      if ! cat "$WORK/second.txt" "$WORK/Saved/Logs/Ashenwarden.log" 2>/dev/null | grep -F -q -- "$EXPECTED"; then
        echo "missing in the second start: $EXPECTED"
        STATUS=1
      fi
      ;;
  esac
done
for RUN in first second; do
  if grep -E -q "[A-Za-z]+: Error: " "$WORK/$RUN.txt"; then
    grep -E "[A-Za-z]+: Error: " "$WORK/$RUN.txt" | head -5
    STATUS=1
  fi
done
[ $STATUS -eq 0 ] && echo "two starts $FIRST, $SECOND: every expected line found"
exit $STATUS
