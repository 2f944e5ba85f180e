#!/bin/sh
# A scripted run of the program on a fresh save folder, its output and its log file checked for
# every expected line (each a fixed string), and its output for no error line.
# Usage: ScriptedRun.sh <ashenwarden> <game folder> <work folder> <script> <frames> "<program flags>" <expected>...
set -u
PROGRAM=$1
GAME=$2
WORK=$3
SCRIPT=$4
FRAMES=$5
FLAGS=$6
shift 6
rm -rf "$WORK"
mkdir -p "$WORK"
# shellcheck disable=SC2086
"$PROGRAM" --seed 3 --frames "$FRAMES" --root "$GAME" --saved "$WORK/Saved" $FLAGS --script "$GAME/$SCRIPT" > "$WORK/out.txt" 2>&1
STATUS=0
for EXPECTED in "$@"; do
  if ! cat "$WORK/out.txt" "$WORK/Saved/Logs/Ashenwarden.log" 2>/dev/null | grep -F -q -- "$EXPECTED"; then
    echo "missing: $EXPECTED"
    STATUS=1
  fi
done
if grep -E -q "[A-Za-z]+: Error: " "$WORK/out.txt"; then
  grep -E "[A-Za-z]+: Error: " "$WORK/out.txt" | head -5
  STATUS=1
fi
[ $STATUS -eq 0 ] && echo "scripted run $SCRIPT: every expected line found"
exit $STATUS
