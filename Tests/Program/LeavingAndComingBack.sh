#!/bin/sh
# Leaving and coming back, three starts on one fresh save folder:
#   1. a content stage left from the HUD (the exit question, cancel, the back key, "Leave");
#   2. a start after 90 minutes away: the offline reward popup opens, its OK closes it;
#   3. a start right after: no second offline reward, and the record agrees with the second's.
# The first two start with the command lines of scripts/runs/popups-leaving.script's header. Every
# press must land and every snapshot show its screen (no error line).
# Usage: LeavingAndComingBack.sh <ashenwarden> <game folder> <work folder>
set -u
PROGRAM=$1
GAME=$2
WORK=$3
rm -rf "$WORK"
mkdir -p "$WORK"
STATUS=0
fail() { echo "$1"; STATUS=1; }
. "$(dirname "$0")/RunLine.sh"
SCRIPT=scripts/runs/popups-leaving.script

start_run "$(header_line $SCRIPT run)" "$WORK/run1.txt" || fail "run 1 ended with status $?"
grep -F -q "OccupationWar: leave answered Defeat" "$WORK/run1.txt" || fail "run 1: the leave was not answered"

start_run "$(header_line $SCRIPT then)" "$WORK/run2.txt" || fail "run 2 ended with status $?"
grep -F -q "WL_OfflineReward_C WL_OfflineReward_C_0 Visible" "$WORK/run2.txt" || fail "run 2: no offline reward popup"
# The log file is each run's own: read it before the next start.
grep -E -q "Offline reward: [0-9]+ minutes in stage [0-9]+, [1-9]" "$WORK/Saved/Logs/Ashenwarden.log" || fail "run 2: the server paid nothing for the time away"
[ "$(grep -c 'WL_OfflineReward_C WL_OfflineReward_C_0 Visible' "$WORK/run2.txt")" -eq 1 ] || fail "run 2: the popup did not close on OK"

# Two minutes after the second start (its clock and its 90 minutes away).
"$PROGRAM" --seed 3 --frames 240 --clock 2027-01-03T13:34:00 --root "$GAME" --saved "$WORK/Saved" > "$WORK/run3.txt" 2>&1 ||
  fail "run 3 ended with status $?"
grep -F -q "WL_OfflineReward" "$WORK/run3.txt" && fail "run 3: a second offline reward popup"
RECORD2=$(grep -F "record:" "$WORK/run2.txt")
RECORD3=$(grep -F "record:" "$WORK/run3.txt")
[ -n "$RECORD2" ] && [ "$RECORD2" = "$RECORD3" ] || fail "the records differ: $RECORD2 / $RECORD3"

for RUN in 1 2 3; do
  if grep -E -q "[A-Za-z]+: Error: " "$WORK/run$RUN.txt"; then
    grep -E "[A-Za-z]+: Error: " "$WORK/run$RUN.txt" | head -3
    fail "run $RUN: a press refused, a snapshot not of its screen, or another error"
  fi
done
[ $STATUS -eq 0 ] && echo "leaving and coming back: every check held"
exit $STATUS
