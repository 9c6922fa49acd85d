#!/usr/bin/env bash
# Every speed and memory goal of the shingle length, of the run close to the disk and of new text,
# measured in one go on the release build, each printed with the commands behind it. Builds nothing; needs
#   build/release        cmake --preset release && cmake --build build/release --target tavrelo-cli tavrelo_bench tavrelo_article_project tavrelo_history_load
#   the old BuildCopy    the benchmark of the commit before this work, built beside the new one:
#                        git worktree add --detach build/base a74080f
#                        (cd build/base && cmake --preset release && cmake --build build/release --target tavrelo_bench)
#                        or give its path as BASE_BENCH.
#   the run before new text  the program of the commit before new text was counted, built beside:
#                        git worktree add --detach build/base-novelty 2928a64
#                        (cd build/base-novelty && cmake --preset release && cmake --build build/release --target tavrelo-cli)
#                        or give its path as BASE_NOVELTY_CLI.
# The runs of the classic goals count no new text against earlier runs (--no-history --min-novelty 0), as
# every run did before new text was counted.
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
base_novelty_cli=${BASE_NOVELTY_CLI:-$root/build/base-novelty/build/release/bin/tavrelo-cli}
history_load=$root/build/release/bench/tavrelo_history_load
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
# The runs' clearing moves earlier articles to the desktop's trash: a trash of the work folder's own.
export XDG_DATA_HOME="$work/xdg"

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
    --seed 1 --no-history --min-novelty 0 "$@" >"$work/run.log" 2>&1 || { echo "run failed:"; cat "$work/run.log"; exit 1; }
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
  echo "    tavrelo-cli generate --home HOME --template HOME/text.txt --macros HOME/tags.tag --threshold 100 $* --lemmatize --text --clear --jobs 0 --seed 1 --no-history --min-novelty 0"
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
    line=$("$cli" generate --home "$home" --threshold 50 --shingle-words "$words" "$mode" --seed 1 --no-history \
      --min-novelty 0 2>/dev/null | grep '^Прошло')
    echo "  $words words, $mode: $line"
  done
done
echo "    tavrelo-cli generate --home HOME --threshold 50 --shingle-words K [--full|--first-only] --seed 1 --no-history --min-novelty 0   (HOME holds a copy of demo/)"

echo
echo "== New text: the article, 10,000 copies, own text files, --jobs 0 (median of $repeats, runs alternating)"
# run_seconds BINARY ARGS...: the wall-clock seconds of one run.
run_seconds() {
  local binary=$1
  shift
  /usr/bin/time -f "%e %M" -o "$work/time.txt" "$binary" "$@" >"$work/run.log" 2>&1 ||
    { echo "run failed: $binary $*" >&2; cat "$work/run.log" >&2; exit 1; }
  cut -d' ' -f1 "$work/time.txt"
}
# alternate N "LABEL BINARY ARGS" ...: the median seconds of each command, run in turns.
declare -A seconds_of
alternate() {
  local n=$1
  shift
  declare -A all=()
  for _ in $(seq "$n"); do
    for command in "$@"; do
      read -r -a words <<<"$command"
      all[${words[0]}]+=" $(run_seconds "${words[@]:1}")"
    done
  done
  for label in "${!all[@]}"; do seconds_of[$label]=$(echo "${all[$label]}" | median); done
}
if [ ! -x "$base_novelty_cli" ]; then
  echo "  skipped: no program of the commit before new text at $base_novelty_cli (see the head of this script)"
else
  p=$work/p10k
  common="--home $p --template $p/text.txt --macros $p/tags.tag --threshold 100 --lemmatize --text --own-files --clear --jobs 0 --seed 1"
  for mode in --first-only --full; do
    alternate "$repeats" "before $base_novelty_cli generate $common $mode" \
      "measured $cli generate $common $mode --no-history --min-novelty 0" \
      "filtered $cli generate $common $mode --no-history --min-novelty 30"
    before=${seconds_of[before]} measured=${seconds_of[measured]} filtered=${seconds_of[filtered]}
    goal=1.25
    [ "$mode" = --full ] && goal=1.0
    r=$(ratio "$filtered" "$before")
    echo "  $mode: before new text ${before} s; now, measured only ${measured} s ($(ratio "$measured" "$before")×), with --min-novelty 30 ${filtered} s (${r}× the run before, $(ratio "$filtered" "$measured")× the run that only measures; goal <= $goal: $(verdict "$r" "$goal" max))"
  done
  echo "    before: tavrelo-cli generate $common [--first-only|--full]   (the program of 2928a64)"
  echo "    now:    tavrelo-cli generate $common [--first-only|--full] --no-history --min-novelty [0|30]"
fi

echo
echo "== New text against a history of 1,000,000 earlier copies"
if [ "${MILLION:-1}" = 0 ]; then
  echo "  skipped (MILLION=0)"
else
  h=$work/p1m
  hcommon="--home $h --template $h/text.txt --macros $h/tags.tag --threshold 100 --first-only --lemmatize --text --clear --jobs 0 --seed 1"
  rm -rf "$h/history"
  made=$(run_seconds "$cli" generate $hcommon --one-file --min-novelty 0 --history)
  rm -rf "$h/articles"
  log_bytes=$(stat -c %s "$h/history/copies.log")
  set_bytes=$(du -cb "$h"/history/shingles-*.bin | tail -1 | cut -f1)
  echo "  made by one run of 1,000,000 copies in ${made} s: $(awk -v b="$log_bytes" 'BEGIN {printf "%.0f", b / 1e6}') bytes of texts and $(awk -v b="$set_bytes" 'BEGIN {printf "%.1f", b / 1e6}') bytes of saved shingles per copy"
  echo "    tavrelo-cli generate $hcommon --one-file --min-novelty 0 --history"
  loads=""
  for _ in $(seq "$repeats"); do loads+=" $("$history_load" "$h" | cut -d' ' -f1)"; done
  read -r _ shingles memory copies < <("$history_load" "$h")
  echo "  loading it: $(echo "$loads" | median) s (median of $repeats), $shingles distinct shingles in $memory bytes: $(awk -v m="$memory" -v n="$shingles" 'BEGIN {printf "%.2f", m / n}') bytes a shingle (goal <= 16: $(verdict "$(awk -v m="$memory" -v n="$shingles" 'BEGIN {print m / n}')" 16 max))"
  echo "    tavrelo_history_load HOME"
  # The 10,000 copies of the run are among the million, so none is new and none is written or recorded:
  # the history stays as it is for every repeat.
  alternate "$repeats" "alone $cli generate $hcommon --own-files --max-copies 10000 --min-novelty 30 --no-history" \
    "history $cli generate $hcommon --own-files --max-copies 10000 --min-novelty 30 --history"
  r=$(ratio "${seconds_of[history]}" "${seconds_of[alone]}")
  echo "  10,000 copies, --min-novelty 30: without history ${seconds_of[alone]} s, with it ${seconds_of[history]} s, ratio $r (goal <= 2: $(verdict "$r" 2 max))"
  echo "    tavrelo-cli generate $hcommon --own-files --max-copies 10000 --min-novelty 30 [--no-history|--history]"
  /usr/bin/time -f "%M" -o "$work/time.txt" "$cli" generate $hcommon --own-files --max-copies 10000 --min-novelty 30 --history >/dev/null 2>&1
  with_peak=$(cat "$work/time.txt")
  /usr/bin/time -f "%M" -o "$work/time.txt" "$cli" generate $hcommon --own-files --max-copies 10000 --min-novelty 30 --no-history >/dev/null 2>&1
  echo "  peak memory: $with_peak KB with the history, $(cat "$work/time.txt") KB without"
  # Another shingle length reads every copy of the history once.
  rm -f "$h"/history/shingles-k10-*
  echo "  reading it for 10-word shingles the first time: $("$history_load" "$h" 10 | cut -d' ' -f1) s   (tavrelo_history_load HOME 10)"
fi

echo
echo "uptime after: $(uptime)"
