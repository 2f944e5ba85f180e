#!/bin/sh
# The headless program on a saved folder it must not take or must not write over:
#   in-use      another process holds the folder's lock: the program stops with a clear message,
#               a non-zero status, and leaves that process's log alone;
#   newer-slot  the account slot was written by a newer version: the run says so and the file is
#               untouched;
#   unreadable  the account slot cannot be read (a folder in its place): the run says so and the
#               slot stays.
# Usage: SavedFolderChecks.sh <ashenwarden> <game folder> <work folder> <case>
set -u
PROGRAM=$1
GAME=$2
WORK=$3
CASE=$4
# The device clock of every start: a run of this test never meets a day's reset.
CLOCK=2027-01-03T12:00:00
SAVED=$WORK/Saved
SLOT=$SAVED/SaveGames/AccountSaveData.sav
rm -rf "$WORK"
mkdir -p "$SAVED/SaveGames" "$SAVED/Logs"

fail() {
	echo "FAILED: $*"
	exit 1
}

case $CASE in
in-use)
	echo "the running game's log" > "$SAVED/Logs/Ashenwarden.log"
	# flock(1) holds the same lock a running game holds while the second program starts.
	OUT=$(flock "$SAVED/.lock" "$PROGRAM" --clock "$CLOCK" --frames 1 --root "$GAME" --saved "$SAVED" 2>&1)
	STATUS=$?
	echo "$OUT"
	[ "$STATUS" -ne 0 ] || fail "the second program started"
	echo "$OUT" | grep -q "cannot start: another Ashenwarden is already using $SAVED" || fail "no clear message"
	[ "$(cat "$SAVED/Logs/Ashenwarden.log")" = "the running game's log" ] || fail "the running game's log was touched"
	;;
newer-slot)
	printf '{"format": 2, "class": "AccountSaveData", "fields": {"TermsOfUse_": true}}\n' > "$SLOT"
	cp "$SLOT" "$WORK/expected"
	OUT=$("$PROGRAM" --clock "$CLOCK" --frames 30 --root "$GAME" --saved "$SAVED" 2>&1)
	STATUS=$?
	echo "$OUT"
	[ "$STATUS" -eq 0 ] || fail "the program did not run"
	echo "$OUT" | grep -q 'Save slot "AccountSaveData" was written by a newer version of the game' || fail "no clear message"
	cmp -s "$SLOT" "$WORK/expected" || fail "the newer slot was changed"
	;;
unreadable)
	mkdir -p "$SLOT/kept"
	OUT=$("$PROGRAM" --clock "$CLOCK" --frames 30 --root "$GAME" --saved "$SAVED" 2>&1)
	STATUS=$?
	echo "$OUT"
	[ "$STATUS" -eq 0 ] || fail "the program did not run"
	echo "$OUT" | grep -q 'Cannot read save slot "AccountSaveData" (.*); the slot is left untouched' || fail "no clear message"
	[ -d "$SLOT/kept" ] || fail "the slot was moved or replaced"
	;;
*)
	fail "unknown case $CASE"
	;;
esac
echo "OK: $CASE"
