#!/usr/bin/env bash
# The speed of copy construction now against earlier commits, measured in one run on one machine: each
# base commit is checked out in a worktree of its own and its tavrelo_bench built beside the current
# tree's (release builds), then the benchmarks of copy construction that both have run by turns, every
# run pinned to one core, and for each benchmark the script prints the median time of the base, of now,
# and their ratio: how many times as many copies per second as the base are built now.
#   bench/copy-builder-speed.sh [BASE...]     (default 62133f5; a second base, such as d4647ad, checks
#                                              that no benchmark got slower than it)
# Environment:
#   FILTER       the benchmarks (default 'BM_LargeTemplate|BM_Article'; those of both binaries are run)
#   REPETITIONS  repetitions of a run of one benchmark, of which the median is taken (default 5)
#   ROUNDS       runs of every benchmark on every binary, by turns; the median of their medians is
#                printed (default 3)
#   CORE         the core every run is pinned to (default the last one)
#   JOBS         build jobs (default 6); builds run under nice
#   WORK         where the worktrees of the bases go (default build/speed)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
filter=${FILTER:-'BM_LargeTemplate|BM_Article'}
repetitions=${REPETITIONS:-5}
rounds=${ROUNDS:-3}
core=${CORE:-$(($(nproc) - 1))}
jobs=${JOBS:-6}
work=${WORK:-$root/build/speed}
bases=("$@")
[ ${#bases[@]} -gt 0 ] || bases=(62133f5)

# build DIR: the release build of tavrelo_bench in the source tree DIR (no desktop program: not needed).
build() {
  (cd "$1" && cmake --preset release -DTAVRELO_BUILD_GUI=OFF >/dev/null &&
    nice cmake --build build/release -j "$jobs" --target tavrelo_bench >/dev/null) ||
    { echo "building tavrelo_bench in $1 failed"; exit 1; }
}

echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, runs pinned to core $core, load: $(cut -d' ' -f1-3 /proc/loadavg)"
names=(now)
binaries=("$root/build/release/bench/tavrelo_bench")
echo "building now ($(git rev-parse --short HEAD)$(git diff --quiet HEAD || echo ', with changes'))"
build "$root"
mkdir -p "$work"
for base in "${bases[@]}"; do
  commit=$(git rev-parse --short "$base^{commit}")
  tree=$work/$commit
  [ -d "$tree" ] || git worktree add --detach "$tree" "$commit" >/dev/null 2>&1
  echo "building $commit"
  build "$tree"
  names+=("$commit")
  binaries+=("$tree/build/release/bench/tavrelo_bench")
done

# The benchmarks every binary has: a base may lack newer ones.
list() { "$1" --benchmark_list_tests --benchmark_filter="$filter" 2>/dev/null | sort -u; }
common=$(list "${binaries[0]}")
for binary in "${binaries[@]:1}"; do common=$(comm -12 <(echo "$common") <(list "$binary")); done
[ -n "$common" ] || { echo "no benchmark matches '$filter' in every binary"; exit 1; }
# A benchmark's name as a pattern of itself alone.
escape() { printf '%s' "$1" | sed 's/[][\.*^$+?(){}|]/\\&/g'; }

results=$(mktemp)
trap 'rm -f "$results"' EXIT
# By turns, benchmark by benchmark, the binaries' order turned round every round: how fast the machine
# is drifts over seconds, and so falls on every binary alike.
order=("${!binaries[@]}")
for round in $(seq "$rounds"); do
  while read -r benchmark; do
    for i in "${order[@]}"; do
      # The real time of the median row: name without "_median", time, unit.
      taskset -c "$core" "${binaries[$i]}" --benchmark_filter="^$(escape "$benchmark")\$" \
        --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true --benchmark_format=csv \
        2>/dev/null | awk -F, -v who="${names[$i]}" '/^"/ && $1 ~ /_median"$/ {
          name = $1; gsub(/"/, "", name); sub(/_median$/, "", name); print who, name, $3, $5 }' >>"$results"
    done
  done <<<"$common"
  order=($(printf '%s\n' "${order[@]}" | tac))
done
echo
echo "Median time of each benchmark (median of $repetitions repetitions, then of $rounds rounds), and how many times"
echo "as fast as each base it is now (base time / time now):"
awk -v names="${names[*]}" '
  { key = $1 SUBSEP $2; n = ++count[key]; times[key, n] = $3; unit[$2] = $4; if (!($2 in seen)) { seen[$2]; order[++benchmarks] = $2 } }
  function median(key,   n, i, j, t, v) {
    n = count[key]
    for (i = 1; i <= n; i++) v[i] = times[key, i]
    for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  END {
    split(names, who, " ")
    printf "%-58s %12s", "benchmark", who[1]
    for (w = 2; w in who; w++) printf " %12s %8s", who[w], "ratio"
    printf "\n"
    for (b = 1; b <= benchmarks; b++) {
      name = order[b]
      now = median(who[1] SUBSEP name)
      printf "%-58s %9.1f %-2s", name, now, unit[name]
      for (w = 2; w in who; w++) { base = median(who[w] SUBSEP name); printf " %9.1f %-2s %7.2fx", base, unit[name], base / now }
      printf "\n"
    }
  }' "$results"
echo
echo "Each run: taskset -c $core BINARY --benchmark_filter='^BENCHMARK\$' --benchmark_repetitions=$repetitions --benchmark_report_aggregates_only=true"
echo "  for every benchmark of: $(echo "$common" | paste -sd' ')"
