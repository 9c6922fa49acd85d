#!/usr/bin/env bash
# The figures of the user guide's section on new text (doc/guide.ru.md): of 2,000 copies of the example
# project, how many pass the classic 50 % rule, and how many of those keep at least 30 % and 50 % of new
# text, for 4- and 10-word shingles.
# Needs a build (default build/release, or the tavrelo-cli given as CLI).
#   bench/example-novelty.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${CLI:-build/release/bin/tavrelo-cli}
[ -x "$cli" ] || { echo "missing $cli: cmake --preset release && cmake --build build/release --target tavrelo-cli"; exit 2; }
work=$(mktemp -d /tmp/tavrelo-example-XXXXXX)
trap 'rm -rf "$work"' EXIT
cp -r demo "$work/demo"
for words in 4 10; do
  "$cli" generate --home "$work" --copies 2000 --seed 7 --threshold 50 --full --no-history --min-novelty 0 \
    --novelty-words "$words" --report "$work/report.csv" >/dev/null
  tr -d '\r' <"$work/report.csv" | awk -F, -v k="$words" 'NR > 1 && $3 == 1 {
      n++; if ($4 + 0 >= 30) a++; if ($4 + 0 >= 50) b++ }
    END { printf "%2d-word shingles: %d of 2000 copies pass the 50 %% rule; of them %d keep at least 30 %% new text, %d at least 50 %%\n", k, n, a, b }'
done
echo "  tavrelo-cli generate --home HOME --copies 2000 --seed 7 --threshold 50 --full --no-history --min-novelty 0 --novelty-words K --report FILE"
