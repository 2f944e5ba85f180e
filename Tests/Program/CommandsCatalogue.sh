#!/bin/sh
# The console commands catalogue (docs/commands.md) held against the program:
#   - every command the program registers has a row, and every row of this build's commands is
#     registered (a "tools" row must not be in a build without the development tools);
#   - one run plays every row's "Checked as" form once, after the login, one every few frames, and
#     must end with its record line, no unknown command and no error line.
# Usage: CommandsCatalogue.sh <ashenwarden> <game folder> <work folder> <ON|OFF: development tools>
set -u
PROGRAM=$1
GAME=$2
WORK=$3
TOOLS=$4
# The device clock of every start: a run of this test never meets a day's reset.
CLOCK=2027-01-03T12:00:00
DOC=$GAME/docs/commands.md
rm -rf "$WORK"
mkdir -p "$WORK"

fail() {
	echo "FAILED: $*"
	exit 1
}

[ -f "$DOC" ] || fail "no catalogue at $DOC"
case $TOOLS in
ON | on | 1 | TRUE | true) TOOLS=1 ;;
*) TOOLS=0 ;;
esac

# The rows: "| `name` | build | changes | `checked as` | what it shows |" -> name<TAB>build<TAB>form.
awk -F'|' '/^\| `/ {
	name = $2; build = $3; form = $5
	gsub(/^ *`|` *$/, "", name); gsub(/ /, "", build); gsub(/^ *`|` *$/, "", form)
	print name "\t" build "\t" form
}' "$DOC" >"$WORK/rows.tsv"
[ -s "$WORK/rows.tsv" ] || fail "no command rows in $DOC"
bad=$(awk -F'\t' '($2 != "all" && $2 != "tools") || $3 == "" || index($3, $1) != 1 { print $1 }' "$WORK/rows.tsv")
[ -z "$bad" ] || fail "rows without a build of all or tools, or whose form does not start with the command: $bad"
dup=$(cut -f1 "$WORK/rows.tsv" | sort | uniq -d)
[ -z "$dup" ] || fail "commands listed twice: $dup"

# What this build registers: every command has a row; a variable may have one (the engine's
# rendering variables have none), and a variable with a row must be registered.
"$PROGRAM" --clock "$CLOCK" --frames 1 --root "$GAME" --saved "$WORK/ListSaved" --exec console.list >"$WORK/list.txt" 2>&1 ||
	fail "the listing run stopped: $(tail -n 5 "$WORK/list.txt")"
sed -n 's/^  console: command \([^ ]*\): .*/\1/p' "$WORK/list.txt" | sort >"$WORK/registered.txt"
sed -n 's/^  console: \(command\|variable\) \([^ ]*\): .*/\2/p' "$WORK/list.txt" | sort >"$WORK/known.txt"
[ -s "$WORK/registered.txt" ] || fail "console.list printed no command"
if [ "$TOOLS" = 1 ]; then
	cut -f1 "$WORK/rows.tsv" | sort >"$WORK/expected.txt"
else
	awk -F'\t' '$2 == "all" { print $1 }' "$WORK/rows.tsv" | sort >"$WORK/expected.txt"
fi
missing=$(comm -23 "$WORK/registered.txt" "$WORK/expected.txt")
[ -z "$missing" ] || fail "registered but not in docs/commands.md (or listed as tools only): $(echo $missing)"
absent=$(comm -13 "$WORK/known.txt" "$WORK/expected.txt")
[ -z "$absent" ] || fail "in docs/commands.md but not registered in this build: $(echo $absent)"

# Every row of this build once, from 3 s (the login is done) on, a quarter second apart.
awk -F'\t' -v tools="$TOOLS" '$2 == "all" || tools == 1 { printf "%.2f %s\n", 3 + 0.25 * n++, $3 }' "$WORK/rows.tsv" >"$WORK/script.txt"
count=$(wc -l <"$WORK/script.txt")
frames=$(awk -v n="$count" 'BEGIN { printf "%d", (3 + 0.25 * n + 2) * 60 }')
"$PROGRAM" --clock "$CLOCK" --seed 1 --frames "$frames" --root "$GAME" --saved "$WORK/RunSaved" --script "$WORK/script.txt" >"$WORK/run.txt" 2>&1
STATUS=$?
[ $STATUS -eq 0 ] || fail "the run ended with status $STATUS: $(tail -n 20 "$WORK/run.txt")"
grep -q '^  record: ' "$WORK/run.txt" || fail "the run printed no record line: $(tail -n 20 "$WORK/run.txt")"
ran=$(grep -c '^  at [0-9.]* s: ' "$WORK/run.txt")
[ "$ran" -eq "$count" ] || fail "$ran of $count commands ran"
# An unknown command or an error line, with the command that was running. The rows run one after
# another on whatever screen the one before left: a driving command that the screens refuse there
# (a covered or absent widget, an error line in a scripted run) still ran.
awk '/^  at [0-9.]* s: / { command = $0; sub(/^  at [0-9.]* s: /, "", command) }
	/\(no such command\)/ { print "unknown: " command; bad = 1 }
	/^LogConsoleResponse: Error: ui\.(press|release|click|hold|tap|scroll|type|slide|drag|open): / { next }
	/^[A-Za-z]+: Error: / { print "error after " (command == "" ? "start-up" : command) ": " $0; bad = 1 }
	END { exit bad }' "$WORK/run.txt" >"$WORK/problems.txt" || fail "$(cat "$WORK/problems.txt")"
# The offline server's request command goes in the game's session: its row's request is answered.
grep -q '^offline server: action 5020 answered 0 ' "$WORK/run.txt" ||
	fail "qv.Dev.OfflineRequest's row was not answered 0: $(grep '^offline server: ' "$WORK/run.txt")"
echo "$count commands ran; $(wc -l <"$WORK/registered.txt") registered, every one listed"
