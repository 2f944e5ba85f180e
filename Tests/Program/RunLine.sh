# Sourced by the program tests that start a scripted run: the command line in the script's header,
# "# run: build/asan/ashenwarden <flags> --saved DIR --script FILE" (and "# then: ..." for a second
# start on the same save folder), run with the test's own save folder in place of DIR.
# Needs PROGRAM, GAME (the game folder) and WORK (the test's folder).

# header_line <script> <run|then>: that header line's command line, empty when the script has none.
header_line() {
	sed -n "s/^# $2: //p" "$GAME/$1"
}

# start_run "<command line>" <output file>: runs it on $WORK/Saved; its status is the program's.
# The script is the line's own (a path from the game folder); word splitting keeps no quoting, so
# a header's flags hold no blanks. AW_RUN_FLAGS adds flags after the header's (the same run in
# another language: "--ini Internationalization:Culture=ko"); AW_RUN_PICTURES puts the run's
# pictures under another prefix than /tmp/aw_ (a copy of the script in $WORK runs then).
start_run() {
	_line=$1
	_out=$2
	set -f
	# shellcheck disable=SC2086
	set -- $_line
	set +f
	shift
	_flags=""
	_script=""
	while [ $# -gt 0 ]; do
		case $1 in
		--saved) shift ;;
		--script) _script=$2; shift ;;
		*) _flags="$_flags $1" ;;
		esac
		shift
	done
	if [ -z "$_script" ]; then
		echo "the command line names no script: $_line" >"$_out"
		return 2
	fi
	_run_script=$GAME/$_script
	if [ -n "${AW_RUN_PICTURES:-}" ]; then
		_run_script=$WORK/$(basename "$_script")
		sed "s@/tmp/aw_@${AW_RUN_PICTURES}@g" "$GAME/$_script" >"$_run_script"
	fi
	set -f
	# shellcheck disable=SC2086
	"$PROGRAM" --root "$GAME" --saved "$WORK/Saved" $_flags ${AW_RUN_FLAGS:-} --script "$_run_script" >"$_out" 2>&1
	_status=$?
	set +f
	return $_status
}
