#!/bin/sh
# A scripted run of the program on a fresh save folder, its output and its log file checked for
# every expected line (each a fixed string), and its output for no error line.
# Usage: ScriptedRun.sh <ashenwarden> <game folder> <work folder> <script> <frames> "<program flags>" <expected>...
# With AW_SECOND_SCRIPT set (a script; AW_SECOND_FRAMES its frames), the program then starts a second
# time on the same save folder with the same flags: it must log in as the same player and print no
# error line, and an expected line written "second: <line>" is looked for in that start's output.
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
  case "$EXPECTED" in "second: "*) continue ;; esac
  if ! cat "$WORK/out.txt" "$WORK/Saved/Logs/Ashenwarden.log" 2>/dev/null | grep -F -q -- "$EXPECTED"; then
    echo "missing: $EXPECTED"
    STATUS=1
  fi
done
if grep -E -q "[A-Za-z]+: Error: " "$WORK/out.txt"; then
  grep -E "[A-Za-z]+: Error: " "$WORK/out.txt" | head -5
  STATUS=1
fi
if [ -n "${AW_SECOND_SCRIPT:-}" ]; then
  # shellcheck disable=SC2086
  "$PROGRAM" --seed 3 --frames "${AW_SECOND_FRAMES:-300}" --root "$GAME" --saved "$WORK/Saved" $FLAGS \
    --script "$GAME/$AW_SECOND_SCRIPT" > "$WORK/second.txt" 2>&1
  if grep -F -q "new player" "$WORK/second.txt"; then
    echo "the second start made a new player instead of logging in as the first one"
    STATUS=1
  fi
  for EXPECTED in "$@"; do
    case "$EXPECTED" in
      "second: "*)
        if ! grep -F -q -- "${EXPECTED#second: }" "$WORK/second.txt"; then
          echo "missing in the second start: ${EXPECTED#second: }"
          STATUS=1
        fi
        ;;
    esac
  done
  if grep -E -q "[A-Za-z]+: Error: " "$WORK/second.txt"; then
    grep -E "[A-Za-z]+: Error: " "$WORK/second.txt" | head -5
    STATUS=1
  fi
fi
[ $STATUS -eq 0 ] && echo "scripted run $SCRIPT: every expected line found"
exit $STATUS
