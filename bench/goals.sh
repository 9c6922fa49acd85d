#!/usr/bin/env bash
# Every speed and memory goal of the shingle length and of the run close to the disk, measured in one go
# on the release build, each printed with the commands behind it. Builds nothing; needs
#   build/release        cmake --preset release && cmake --build build/release --target tavrelo-cli tavrelo_bench tavrelo_article_project
#   the old BuildCopy    the benchmark of the commit before this work, built beside the new one:
#                        git worktree add --detach build/base a74080f
#                        (cd build/base && cmake --preset release && cmake --build build/release --target tavrelo_bench)
#                        or give its path as BASE_BENCH.
# Times are wall-clock seconds (/usr/bin/time), the median of REPEATS runs (default 3; the runs of a
# million copies MILLION_REPEATS, default 1; MILLION=0 leaves them out), each against "cp -r" of the files
# it wrote, timed right after it. Machines differ by up to three times: only the ratios within one run of
# this script mean anything.
#   bench/goals.sh [WORK_FOLDER]        (default: a new folder under /tmp, removed at the end)
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cli=$root/build/release/bin/tavrelo-cli
bench=$root/build/release/bench/tavrelo_bench
make_project=$root/build/release/bench/tavrelo_article_project
base_bench=${BASE_BENCH:-$root/build/base/build/release/bench/tavrelo_bench}
repeats=${REPEATS:-3}
million_repeats=${MILLION_REPEATS:-1}
for tool in "$cli" "$bench" "$make_project"; do
  [ -x "$tool" ] || { echo "missing $tool: build the release preset first (see the head of this script)"; exit 2; }
done
if [ $# -ge 1 ]; then
  work=$1
  mkdir -p "$work"
else
  work=$(mktemp -d /tmp/tavrelo-goals-XXXXXX)
  trap 'rm -rf "$work"' EXIT
fi

median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
verdict() { awk -v v="$1" -v goal="$2" -v sense="$3" 'BEGIN {
  ok = sense == "max" ? v <= goal : v >= goal; print ok ? "met" : "NOT met" }'; }

echo "== Machine"
echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, commit $(git rev-parse --short HEAD)"
echo "uptime before: $(uptime)"

# The article project: a 3 KB HTML article, 30 macros of 2-8 short variants each referred to in lower
# case and with a capital, one macro of a variant per copy from keywords.txt.
"$make_project" "$work/p10k" 10000
[ "${MILLION:-1}" = 0 ] || "$make_project" "$work/p1m" 1000000

# generate HOME MODE OUTPUT [extra flags...]: one run, then "cp -r" of what it wrote. Prints
# "run_seconds peak_kb cp_seconds".
generate() {
  local home=$1 mode=$2 output=$3
  shift 3
  rm -rf "$home/articles" "$work/copied"
  /usr/bin/time -f "%e %M" -o "$work/time.txt" "$cli" generate --home "$home" --template "$home/text.txt" \
    --macros "$home/tags.tag" --threshold 100 "$mode" --lemmatize "$output" --text --clear --jobs 0 \
    --seed 1 "$@" >"$work/run.log" 2>&1 || { echo "run failed:"; cat "$work/run.log"; exit 1; }
  local run
  run=$(cat "$work/time.txt")
  /usr/bin/time -f "%e" -o "$work/time.txt" cp -r "$home/articles" "$work/copied"
  echo "$run $(cat "$work/time.txt")"
  rm -rf "$work/copied"
}

# measure N HOME MODE OUTPUT [flags]: N runs; prints "median_run median_cp max_peak_kb median_ratio".
measure() {
  local n=$1
  shift
  local runs="" cps="" peaks="" ratios=""
  for _ in $(seq "$n"); do
    read -r run peak cp < <(generate "$@")
    runs+=" $run"
    cps+=" $cp"
    peaks+=" $peak"
    ratios+=" $(ratio "$run" "$cp")"
  done
  echo "$(echo "$runs" | median) $(echo "$cps" | median) $(echo "$peaks" | tr ' ' '\n' | sort -g | tail -1) $(echo "$ratios" | median)"
}

command_of() {
  echo "    tavrelo-cli generate --home HOME --template HOME/text.txt --macros HOME/tags.tag --threshold 100 $* --lemmatize --text --clear --jobs 0 --seed 1"
}

echo
echo "== Run close to the disk: 10,000 copies of the article, own text files, --jobs 0 (median of $repeats)"
read -r first_run first_cp first_peak first_ratio < <(measure "$repeats" "$work/p10k" --first-only --own-files)
command_of --first-only --own-files
echo "  first-copy comparison: run ${first_run} s, cp -r ${first_cp} s, run / cp -r = ${first_ratio} (goal <= 1.5: $(verdict "$first_ratio" 1.5 max))"
read -r full_run full_cp full_peak full_ratio < <(measure "$repeats" "$work/p10k" --full --own-files)
command_of --full --own-files
echo "  full comparison:       run ${full_run} s, cp -r ${full_cp} s, run / cp -r = ${full_ratio} (goal <= 2.5: $(verdict "$full_ratio" 2.5 max))"

echo
echo "== A million copies: variants file of 1,000,000 lines, all copies in one file"
if [ "${MILLION:-1}" = 0 ]; then
  echo "  skipped (MILLION=0)"
else
read -r f10k_run _ _ _ < <(measure "$repeats" "$work/p1m" --first-only --one-file --max-copies 10000)
read -r f1m_run _ f1m_peak _ < <(measure "$million_repeats" "$work/p1m" --first-only --one-file)
command_of --first-only --one-file "[--max-copies 10000]"
f_ratio=$(ratio "$f1m_run" "$f10k_run")
echo "  first-copy: 10,000 copies ${f10k_run} s (median of $repeats), 1,000,000 copies ${f1m_run} s, ratio ${f_ratio} (goal <= 110: $(verdict "$f_ratio" 110 max)); peak ${f1m_peak} KB (goal < 1 GB: $(verdict "$f1m_peak" 1048576 max))"
read -r u10k_run _ _ _ < <(measure "$repeats" "$work/p1m" --full --one-file --max-copies 10000)
read -r u1m_run _ u1m_peak _ < <(measure "$million_repeats" "$work/p1m" --full --one-file)
command_of --full --one-file "[--max-copies 10000]"
u_ratio=$(ratio "$u1m_run" "$u10k_run")
echo "  full:       10,000 copies ${u10k_run} s (median of $repeats), 1,000,000 copies ${u1m_run} s, ratio ${u_ratio} (goal <= 150: $(verdict "$u_ratio" 150 max)); peak ${u1m_peak} KB (goal < 2 GB: $(verdict "$u1m_peak" 2097152 max))"
fi

echo
echo "== BuildCopy on the 100 KB template with 5,000 references, copies per second (median of $repeats)"
# rate BINARY CASE: copies per second of one run of a benchmark case (items_per_second, CSV column 7).
rate() { "$1" --benchmark_filter="^$2\$" --benchmark_format=csv 2>/dev/null | awk -F, '/^"/ {print $7}'; }
# real_ms BINARY FILTER: the real time of one run of a benchmark case, in its unit (CSV column 3).
real_ms() { "$1" --benchmark_filter="$2" --benchmark_format=csv 2>/dev/null | awk -F, '/^"/ {print $3}'; }
if [ -x "$base_bench" ]; then
  for case in BM_LargeTemplate/0/3 BM_LargeTemplate/1/3; do
    olds="" news=""
    for _ in $(seq "$repeats"); do
      olds+=" $(rate "$base_bench" "$case")"
      news+=" $(rate "$bench" "$case")"
    done
    old=$(echo "$olds" | median)
    new=$(echo "$news" | median)
    r=$(ratio "$new" "$old")
    echo "  $case: before $(printf '%.0f' "$old")/s, now $(printf '%.0f' "$new")/s, ratio $r (goal >= 2: $(verdict "$r" 2 min))"
  done
  echo "    $base_bench --benchmark_filter='^BM_LargeTemplate/0/3\$'   (and the same with $bench, alternately)"
else
  echo "  skipped: no old benchmark at $base_bench (see the head of this script)"
fi

echo
echo "== Shingle length: the speed benchmark with 4-word against 10-word shingles (median of $repeats)"
for kind in FirstCopy Full; do
  tens="" fours=""
  for _ in $(seq "$repeats"); do
    tens+=" $(real_ms "$bench" "^BM_${kind}ComparisonWords/10000/2/10/")"
    fours+=" $(real_ms "$bench" "^BM_${kind}ComparisonWords/10000/2/4/")"
  done
  ten=$(echo "$tens" | median)
  four=$(echo "$fours" | median)
  r=$(ratio "$four" "$ten")
  echo "  ${kind} comparison, 10,000 copies, 2 jobs: 10 words ${ten} ms, 4 words ${four} ms, ratio $r (goal <= 1.3: $(verdict "$r" 1.3 max))"
done
echo "    $bench --benchmark_filter='^BM_(FirstCopy|Full)ComparisonWords/10000/2/(10|4)/'"
for mode in --first-only --full; do
  read -r ten_run _ _ _ < <(measure "$repeats" "$work/p10k" "$mode" --own-files --shingle-words 10)
  read -r four_run _ _ _ < <(measure "$repeats" "$work/p10k" "$mode" --own-files --shingle-words 4)
  r=$(ratio "$four_run" "$ten_run")
  echo "  article, $mode, own text files: --shingle-words 10 ${ten_run} s, --shingle-words 4 ${four_run} s, ratio $r (goal <= 1.3: $(verdict "$r" 1.3 max))"
done
command_of "--first-only|--full" --own-files --shingle-words "10|4"

echo
echo "== Shingle length on the example project: accepted copies at threshold 50"
home=$work/example
mkdir -p "$home"
cp -r "$root/demo" "$home/demo"
for words in 10 6 4; do
  for mode in --full --first-only; do
    line=$("$cli" generate --home "$home" --threshold 50 --shingle-words "$words" "$mode" --seed 1 2>/dev/null | grep '^Прошло')
    echo "  $words words, $mode: $line"
  done
done
echo "    tavrelo-cli generate --home HOME --threshold 50 --shingle-words K [--full|--first-only] --seed 1   (HOME holds a copy of demo/)"

echo
echo "uptime after: $(uptime)"
