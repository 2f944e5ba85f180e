#!/bin/sh
# The scripted runs' command lines held in one place: each script of scripts/runs gives its own in
# its header ("# run: ..."; "# then: ..." for a second start on the same save folder), and the
# ScriptedRun tests read them there. This checks, without running the program:
#   - every script has one "# run:" line, or is the second start that another's "# then:" names;
#   - each line runs build/asan/ashenwarden with --seed, --frames, --clock, --saved and --script
#     (the "# run:" line its own script, the "# then:" line the first's save folder), and its frames
#     reach a quarter second past the last command of the script it runs;
#   - docs/runs.md gives each line once, and no command line of a scripted run that no header gives;
#   - a test runs every script that has a "# run:" line (Tests/CMakeLists.txt or Tests/Program names it);
#   - no scripted run lies outside scripts/runs.
# Usage: RunsCatalogue.sh <game folder> <work folder>
set -u
GAME=$1
WORK=$2
DOC=$GAME/docs/runs.md
rm -rf "$WORK"
mkdir -p "$WORK"
STATUS=0
fail() { echo "FAILED: $*"; STATUS=1; }

cd "$GAME" || exit 1
[ -f "$DOC" ] || { echo "FAILED: no $DOC"; exit 1; }
stray=$(find scripts -name '*.script' -not -path 'scripts/runs/*'; find scripts -path scripts/runs -prune -o -name '*.txt' -print)
[ -z "$stray" ] || fail "scripted runs outside scripts/runs: $(echo $stray)"

# kind<TAB>script<TAB>command line, one row for each header line.
for SCRIPT in scripts/runs/*.script; do
	sed -n -E "s@^# (run|then): (.*)@\\1	$SCRIPT	\\2@p" "$SCRIPT"
done >"$WORK/lines.tsv"
[ -s "$WORK/lines.tsv" ] || fail "no header lines in scripts/runs"

for SCRIPT in scripts/runs/*.script; do
	runs=$(awk -F'\t' -v s="$SCRIPT" '$1 == "run" && $2 == s' "$WORK/lines.tsv" | wc -l)
	thens=$(awk -F'\t' -v s="$SCRIPT" '$1 == "then" && $2 == s' "$WORK/lines.tsv" | wc -l)
	named=$(awk -F'\t' -v s="$SCRIPT" '$1 == "then" && index($3, " --script " s) > 0' "$WORK/lines.tsv" | wc -l)
	[ "$runs" -le 1 ] && [ "$thens" -le 1 ] || fail "$SCRIPT: more than one \"# run:\" or \"# then:\" line"
	[ "$thens" -eq 0 ] || [ "$runs" -eq 1 ] || fail "$SCRIPT: a \"# then:\" line without a \"# run:\" line"
	if [ "$runs" -eq 0 ] && [ "$named" -eq 0 ]; then fail "$SCRIPT: no \"# run:\" line, and no first start names it"; fi
	if [ "$runs" -eq 1 ] && [ "$named" -gt 0 ]; then fail "$SCRIPT: a first start of its own and another's second start"; fi
done

# Each line's form, its script and its frames against the script's last command.
while IFS='	' read -r KIND SCRIPT LINE; do
	set -f
	# shellcheck disable=SC2086
	set -- $LINE
	set +f
	[ "$1" = build/asan/ashenwarden ] || fail "$SCRIPT: the $KIND line does not start build/asan/ashenwarden: $LINE"
	SEED="" FRAMES="" CLOCK="" SAVED="" RUNS=""
	while [ $# -gt 1 ]; do
		case $1 in
		--seed) SEED=$2 ;;
		--frames) FRAMES=$2 ;;
		--clock) CLOCK=$2 ;;
		--saved) SAVED=$2 ;;
		--script) RUNS=$2 ;;
		esac
		shift
	done
	echo "$SEED" | grep -E -q '^[0-9]+$' || fail "$SCRIPT: the $KIND line has no --seed: $LINE"
	echo "$FRAMES" | grep -E -q '^[0-9]+$' || { fail "$SCRIPT: the $KIND line has no --frames: $LINE"; continue; }
	echo "$CLOCK" | grep -E -q '^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}$' || fail "$SCRIPT: the $KIND line sets no --clock: $LINE"
	case $SAVED in /tmp/?*) ;; *) fail "$SCRIPT: the $KIND line's --saved is no folder of /tmp: $LINE" ;; esac
	[ -f "$RUNS" ] || { fail "$SCRIPT: the $KIND line runs $RUNS, which is not there"; continue; }
	if [ "$KIND" = run ]; then
		[ "$RUNS" = "$SCRIPT" ] || fail "$SCRIPT: the run line runs another script: $LINE"
		echo "$SAVED" >"$WORK/saved"
	else
		[ "$SAVED" = "$(awk -F'\t' -v s="$SCRIPT" '$1 == "run" && $2 == s { print $3 }' "$WORK/lines.tsv" | sed 's/.* --saved \([^ ]*\).*/\1/')" ] ||
			fail "$SCRIPT: the then line's --saved is not its first start's: $LINE"
	fi
	LAST=$(grep -v -E '^[[:space:]]*(#|$)' "$RUNS" | awk '{ if ($1 + 0 > last) last = $1 + 0 } END { print last + 0 }')
	awk -v f="$FRAMES" -v l="$LAST" 'BEGIN { exit !(f / 60 >= l + 0.25) }' ||
		fail "$RUNS: $FRAMES frames ($KIND line of $SCRIPT) stop before its last command at $LAST s"
done <"$WORK/lines.tsv"

# The docs page: each header line once (as an indented command line), and no other.
cut -f3 "$WORK/lines.tsv" | sort >"$WORK/headers.txt"
sed -n 's/^    \(build\/asan\/ashenwarden .*\)$/\1/p' "$DOC" | sort >"$WORK/doc.txt"
twice=$(uniq -d "$WORK/doc.txt")
[ -z "$twice" ] || fail "docs/runs.md gives a command line more than once: $twice"
missing=$(sort -u "$WORK/headers.txt" | comm -23 - "$WORK/doc.txt")
[ -z "$missing" ] || fail "header lines that docs/runs.md does not give: $missing"
extra=$(sort -u "$WORK/doc.txt" | comm -13 "$WORK/headers.txt" -)
[ -z "$extra" ] || fail "command lines in docs/runs.md that no header gives: $extra"

# Every first start is a test: Tests/CMakeLists.txt names its script (or its name in a list of runs),
# or a test script of Tests/Program that it runs does.
for SCRIPT in $(awk -F'\t' '$1 == "run" { print $2 }' "$WORK/lines.tsv"); do
	NAME=$(basename "$SCRIPT" .script)
	grep -E -q "(scripts/runs/$NAME\.script|foreach\(RUN( [^)]*)? $NAME( |\)))" Tests/CMakeLists.txt Tests/Program/*.sh ||
		fail "$SCRIPT: no test in Tests/CMakeLists.txt runs it"
done

[ $STATUS -eq 0 ] && echo "$(wc -l <"$WORK/lines.tsv") command lines of $(ls scripts/runs/*.script | wc -l) scripts: headers and docs/runs.md agree"
exit $STATUS
