#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them all (or those named). "hours" names the long run:
# the game itself plays a day headless and the cost of its hours is compared.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/setup.sh"
cmake -S "$ROOT" -B "$ROOT/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DAW_BUILD_TESTS=OFF -DAW_BUILD_BENCH=ON >/dev/null
cmake --build "$ROOT/build/bench"

# The cost of a late hour against an early one: one run of the game (seed 1, 24 simulated hours)
# prints the process's CPU seconds, wall seconds and peak resident memory at every hour
# ("stat.process"). Printed: the CPU seconds of hour 2 and hour 24 and their ratio (goal: at most
# 1.2), the peak memory after 4 and after 24 hours (goal: within 5 MiB) and how many times faster
# than real time the first hour ran (goal: 1000 or better). AW_BENCH_PROGRAM runs another build of
# the program; AW_BENCH_HOURS plays fewer hours (at least 4).
bench_hours() {
  local program=${AW_BENCH_PROGRAM:-$ROOT/build/bench/ashenwarden}
  local hours=${AW_BENCH_HOURS:-24}
  local saved
  saved=$(mktemp -d)
  local args=()
  for ((h = 1; h <= hours; h++)); do
    args+=(--at $((h * 3600)) stat.process)
  done
  "$program" --root "$ROOT" --clock 2027-01-03T12:00:00 --seed 1 --minutes $((hours * 60 + 1)) --saved "$saved/Saved" "${args[@]}" >"$saved/run.txt" 2>&1
  cat "$saved/run.txt" "$saved/Saved/Logs/Ashenwarden.log" 2>/dev/null |
    sed -n 's/^.*LogConsoleResponse: \(Display: \)\{0,1\}stat.process: cpu \([0-9.]*\) s, wall \([0-9.]*\) s, peak resident \([0-9.]*\) MiB$/\2 \3 \4/p' | awk '!seen[$0]++' |
    awk -v hours="$hours" '
      { cpu[NR] = $1; wall[NR] = $2; rss[NR] = $3 }
      END {
        if (NR < hours || hours < 4) { print "hours: the run printed " NR " of " hours " hours"; exit 1 }
        h2 = cpu[2] - cpu[1]; hl = cpu[hours] - cpu[hours - 1]
        printf "hours: hour 1 %.2f s CPU (%.0fx real time), hour 2 %.2f s, hour %d %.2f s: %.2fx hour 2\n", cpu[1], 3600 / wall[1], h2, hours, hl, hl / h2
        printf "hours: peak resident %.1f MiB after 4 hours, %.1f MiB after %d (%+.1f MiB)\n", rss[4], rss[hours], hours, rss[hours] - rss[4]
        for (h = 1; h <= NR; h++) { printf "  hour %2d: %.2f s CPU, peak %.1f MiB\n", h, cpu[h] - (h > 1 ? cpu[h - 1] : 0), rss[h] }
      }'
  rm -rf "$saved"
}

for b in "$ROOT"/build/bench/bench/bench_*; do
  name=$(basename "$b")
  if [[ $# -eq 0 ]] || [[ " $* " == *" ${name#bench_} "* ]]; then
    echo "== $name"; "$b" --benchmark_min_time=0.2
  fi
done
if [[ $# -eq 0 ]] || [[ " $* " == *" hours "* ]]; then
  echo "== hours"; bench_hours
fi
