#!/usr/bin/env bash
# How the comparison of a run grows with its copies, on the article project and on generated projects whose
# variants share many words (bench/make-scenario.py): each at 10,000, 100,000 and 1,000,000 copies, the
# variants file holding one line per copy, every copy accepted, all copies in one file, lemmatisation and
# 10-word shingles, --jobs 0. Prints each time and the ratios against the 10,000-copy run, with the goals:
#   first-copy comparison, 1,000,000 copies:  at most 110 times the 10,000-copy time
#   full comparison, 1,000,000 copies:        at most 150 times, peak memory under 2 GB
#   full comparison, 100,000 copies:          at most 15 times
# Times are wall-clock seconds, the median of REPEATS runs (default 3) at 10,000 and 100,000 copies and of
# MILLION_REPEATS (default 1) at a million. Only the ratios within one run of this script mean anything.
# Builds nothing; needs build/release (cmake --preset release && cmake --build build/release --target
# tavrelo-cli tavrelo_article_project).
#   bench/comparison-scale.sh [WORK_FOLDER]     (default: a new folder under /tmp, removed at the end;
#                                                a million copies in one file take some 3 GB)
#   SCENARIOS="article a h w"                  which projects (default all)
#   CORES=2,3                                  the cores the runs may use (taskset; default all)
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cli=$root/build/release/bin/tavrelo-cli
make_project=$root/build/release/bench/tavrelo_article_project
repeats=${REPEATS:-3}
million_repeats=${MILLION_REPEATS:-1}
for tool in "$cli" "$make_project"; do
  [ -x "$tool" ] || { echo "missing $tool: build the release preset first (see the head of this script)"; exit 2; }
done
if [ $# -ge 1 ]; then
  work=$1
  mkdir -p "$work"
else
  work=$(mktemp -d /tmp/tavrelo-scale-XXXXXX)
  trap 'rm -rf "$work"' EXIT
fi
pin=()
[ -n "${CORES:-}" ] && pin=(taskset -c "$CORES")

median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", a / b}'; }
verdict() { awk -v v="$1" -v goal="$2" 'BEGIN { print v <= goal ? "met" : "NOT met" }'; }

# make SCENARIO FOLDER LINES: the project of a scenario with a variants file of LINES lines.
make() {
  case $1 in
    article) "$make_project" "$2" "$3" ;;
    a) bench/make-scenario.py "$2" "$3" --seed 1 ;;
    h) bench/make-scenario.py "$2" "$3" --seed 2 --html --vocabulary 20 ;;
    w) bench/make-scenario.py "$2" "$3" --seed 3 --vocabulary 60 --macros 40 --fixed-words 30 ;;
  esac
}

# run HOME MODE: "seconds peak_kb" of one run.
run() {
  rm -rf "$1/articles"
  /usr/bin/time -f "%e %M" -o "$work/time.txt" "${pin[@]}" "$cli" generate --home "$1" --template "$1/text.txt" \
    --macros "$1/tags.tag" --threshold 100 "$2" --one-file --lemmatize --text --jobs 0 --seed 1 --no-history \
    --min-novelty 0 --large >"$work/run.log" 2>&1 || { echo "run failed:" >&2; cat "$work/run.log" >&2; exit 1; }
  rm -rf "$1/articles"
  cat "$work/time.txt"
}

# measure N HOME MODE: "median_seconds max_peak_kb" of N runs.
measure() {
  local times="" peaks=""
  for _ in $(seq "$1"); do
    read -r seconds peak < <(run "$2" "$3")
    times+=" $seconds"
    peaks+=" $peak"
  done
  echo "$(echo "$times" | median) $(echo "$peaks" | tr ' ' '\n' | sort -g | tail -1)"
}

echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores${CORES:+, runs on cores $CORES}, commit $(git rev-parse --short HEAD)"
echo "   tavrelo-cli generate --home P --template P/text.txt --macros P/tags.tag --threshold 100 --full|--first-only --one-file --lemmatize --text --jobs 0 --seed 1 --no-history --min-novelty 0 --large"
for scenario in ${SCENARIOS:-article a h w}; do
  for lines in 10000 100000 1000000; do make "$scenario" "$work/$scenario-$lines" "$lines"; done
  echo
  echo "== $scenario"
  for mode in --full --first-only; do
    read -r t10k _ < <(measure "$repeats" "$work/$scenario-10000" "$mode")
    read -r t100k p100k < <(measure "$repeats" "$work/$scenario-100000" "$mode")
    read -r t1m p1m < <(measure "$million_repeats" "$work/$scenario-1000000" "$mode")
    r100k=$(ratio "$t100k" "$t10k")
    r1m=$(ratio "$t1m" "$t10k")
    echo "  $mode: 10,000 copies $t10k s, 100,000 $t100k s (${r100k}x), 1,000,000 $t1m s (${r1m}x), peak $((p1m / 1024)) MB"
    if [ "$mode" = --full ]; then
      echo "    goals: 100,000 at most 15x $(verdict "$r100k" 15), 1,000,000 at most 150x $(verdict "$r1m" 150), under 2 GB $(verdict "$p1m" 2097152)"
    else
      echo "    goal: 1,000,000 at most 110x $(verdict "$r1m" 110)"
    fi
  done
  rm -rf "$work/$scenario"-*
done
