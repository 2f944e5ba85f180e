#!/bin/sh
# Leaving and coming back, three starts on one fresh save folder:
#   1. a content stage left from the HUD (the exit question, cancel, the back key, "Leave");
#   2. a start after 90 minutes away: the offline reward popup opens, its OK closes it;
#   3. a start right after: no second offline reward, and the record agrees with the second's.
# Every click must land (no "covered" warning).
# Usage: LeavingAndComingBack.sh <ashenwarden> <game folder> <work folder>
set -u
PROGRAM=$1
GAME=$2
WORK=$3
rm -rf "$WORK"
mkdir -p "$WORK"
STATUS=0
fail() { echo "$1"; STATUS=1; }

"$PROGRAM" --seed 3 --frames 660 --root "$GAME" --saved "$WORK/Saved" --script "$GAME/scripts/popups-leaving.script" > "$WORK/run1.txt" 2>&1
grep -F -q "OccupationWar: leave answered Defeat" "$WORK/run1.txt" || fail "run 1: the leave was not answered"

"$PROGRAM" --seed 3 --frames 240 --away 90 --root "$GAME" --saved "$WORK/Saved" --script "$GAME/scripts/popups-offline.script" > "$WORK/run2.txt" 2>&1
grep -F -q "WL_OfflineReward_C WL_OfflineReward_C_0 Visible" "$WORK/run2.txt" || fail "run 2: no offline reward popup"
# The log file is each run's own: read it before the next start.
grep -E -q "Offline reward: [0-9]+ minutes in stage [0-9]+, [1-9]" "$WORK/Saved/Logs/Ashenwarden.log" || fail "run 2: the server paid nothing for the time away"
[ "$(grep -c 'WL_OfflineReward_C WL_OfflineReward_C_0 Visible' "$WORK/run2.txt")" -eq 1 ] || fail "run 2: the popup did not close on OK"

"$PROGRAM" --seed 3 --frames 240 --root "$GAME" --saved "$WORK/Saved" > "$WORK/run3.txt" 2>&1
grep -F -q "WL_OfflineReward" "$WORK/run3.txt" && fail "run 3: a second offline reward popup"
RECORD2=$(grep -F "record:" "$WORK/run2.txt")
RECORD3=$(grep -F "record:" "$WORK/run3.txt")
[ -n "$RECORD2" ] && [ "$RECORD2" = "$RECORD3" ] || fail "the records differ: $RECORD2 / $RECORD3"

for RUN in 1 2 3; do
  if grep -E -q "Warning: ui\.click|[A-Za-z]+: Error: " "$WORK/run$RUN.txt"; then
    grep -E "Warning: ui\.click|[A-Za-z]+: Error: " "$WORK/run$RUN.txt" | head -3
    fail "run $RUN: a click missed or an error"
  fi
done
[ $STATUS -eq 0 ] && echo "leaving and coming back: every check held"
exit $STATUS
