#!/usr/bin/env bash
# Runs the libFuzzer targets of the "fuzz" build on copies of their seed corpora, two at a time.
#   fuzz/run.sh SECONDS [TARGET...]     (targets: those of fuzz/targets.txt)
# A finding is kept in build/fuzz/findings/ and makes the script fail. New corpus entries are not kept.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?seconds per target}
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || mapfile -t targets < fuzz/targets.txt
findings=$PWD/build/fuzz/findings
mkdir -p "$findings"

run_one() {
  local target=$1 seconds=$2 findings=$3
  local corpus
  corpus=$(mktemp -d)
  cp fuzz/corpus/"$target"/* "$corpus"/
  local log="$findings/$target.log"
  if ./build/fuzz/fuzz/"${target}Fuzzer" -max_total_time="$seconds" -rss_limit_mb=3072 -timeout=20 \
      -print_final_stats=1 -artifact_prefix="$findings/$target-" "$corpus" >"$log" 2>&1; then
    local runs per_second
    runs=$(grep -a -m1 'stat::number_of_executed_units' "$log" | awk '{print $2}')
    per_second=$(grep -a -m1 'stat::average_exec_per_sec' "$log" | awk '{print $2}')
    echo "$target: ${runs:-?} executions, ${per_second:-?} per second"
  else
    echo "$target: FAILED, see $log"
    tail -n 30 "$log"
    rm -rf "$corpus"
    return 1
  fi
  rm -rf "$corpus"
}
export -f run_one
printf '%s\n' "${targets[@]}" | xargs -P 2 -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$findings"
