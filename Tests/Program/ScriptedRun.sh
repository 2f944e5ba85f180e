#!/bin/sh
# A scripted run of the program on a fresh save folder with the command line its script's header
# gives (Program/RunLine.sh), its output and its log file checked for every expected line (each a
# fixed string). The run must end with status 0 and print no error line: a press the screens refuse
# and a snapshot whose screen is covered or not open are error lines. Every snapshot prints the
# screen check of its picture ("ui.check: N findings", as a "ui.check" line does): a finding its
# layouts do not waive fails the run too.
# A header line "# then: ..." starts the program a second time on the same save folder: the first
# start must have made a new player and the second log in as that player, with no error line
# either; an expected line written "second: <line>" is looked for in that start's output and log.
# Usage: ScriptedRun.sh <ashenwarden> <game folder> <work folder> <script> <expected>...
set -u
PROGRAM=$1
GAME=$2
WORK=$3
SCRIPT=$4
shift 4
. "$(dirname "$0")/RunLine.sh"
rm -rf "$WORK"
mkdir -p "$WORK"
STATUS=0
fail() { echo "$1"; STATUS=1; }
# The screen checks of a run's output. Every "ui.check: <kind>: ..." line (waived ones left out)
# is a finding, and any finding fails the run; the findings are printed and kept in the work folder.
check_findings() {
	_found=$WORK/findings-$3.txt
	grep -E "ui\.check: [a-z-]+: " "$1" | grep -v "(waived: " | sed 's/^.*ui\.check: //' | sort -u >"$_found"
	if [ -s "$_found" ]; then
		head -200 "$_found" | sed 's/^/ui.check: /'
		fail "$2: the screen check reported $(wc -l <"$_found") findings"
	fi
	return 0
}

RUN=$(header_line "$SCRIPT" run)
THEN=$(header_line "$SCRIPT" then)
[ -n "$RUN" ] || { echo "$SCRIPT has no \"# run:\" line"; exit 1; }
case "$RUN" in *" --script $SCRIPT"|*" --script $SCRIPT "*) ;; *) fail "the \"# run:\" line of $SCRIPT runs another script: $RUN" ;; esac

start_run "$RUN" "$WORK/out.txt"
FIRST_STATUS=$?
# Moved, not copied: the second start's checks read only the log the second start wrote.
mv "$WORK/Saved/Logs/Ashenwarden.log" "$WORK/first.log" 2>/dev/null
[ $FIRST_STATUS -eq 0 ] || fail "the run ended with status $FIRST_STATUS: $(tail -n 5 "$WORK/out.txt")"
if grep -E -q "[A-Za-z]+: Error: " "$WORK/out.txt"; then
	grep -E "[A-Za-z]+: Error: " "$WORK/out.txt" | head -5
	STATUS=1
fi
check_findings "$WORK/out.txt" "$SCRIPT" first
for EXPECTED in "$@"; do
	case "$EXPECTED" in "second: "*) continue ;; esac
	cat "$WORK/out.txt" "$WORK/first.log" 2>/dev/null | grep -F -q -- "$EXPECTED" || fail "missing: $EXPECTED"
done

if [ -n "$THEN" ]; then
	grep -F -q "new player: account created" "$WORK/out.txt" || fail "the first start made no new player"
	start_run "$THEN" "$WORK/second.txt"
	SECOND_STATUS=$?
	[ $SECOND_STATUS -eq 0 ] || fail "the second start ended with status $SECOND_STATUS: $(tail -n 5 "$WORK/second.txt")"
	grep -F -q "new player" "$WORK/second.txt" && fail "the second start made a new player instead of logging in as the first one"
	for EXPECTED in "$@"; do
		case "$EXPECTED" in
		"second: "*)
			cat "$WORK/second.txt" "$WORK/Saved/Logs/Ashenwarden.log" 2>/dev/null | grep -F -q -- "${EXPECTED#second: }" ||
				fail "missing in the second start: ${EXPECTED#second: }"
			;;
		esac
	done
	if grep -E -q "[A-Za-z]+: Error: " "$WORK/second.txt"; then
		grep -E "[A-Za-z]+: Error: " "$WORK/second.txt" | head -5
		STATUS=1
	fi
	check_findings "$WORK/second.txt" "$SCRIPT (second start)" second
else
	for EXPECTED in "$@"; do
		case "$EXPECTED" in "second: "*) fail "an expected line of a second start, but $SCRIPT has no \"# then:\" line: $EXPECTED" ;; esac
	done
fi
[ $STATUS -eq 0 ] && echo "scripted run $SCRIPT: every expected line found"
exit $STATUS
