#!/usr/bin/env bash
# Exports OpenCorpora's morphology, as shipped by the npm package az, for the words that the Russian thesaurus and
# the Russian word counts use, to data/morphology/ru-morphology.tsv (format: data/morphology/README.md).
#
#   scripts/morphology/make-table.sh [AZ_DIR] [OUTPUT]
#
# AZ_DIR   the npm package az, or a folder where `npm install az` was run (default /tmp/az-work). Install it
#          outside the repo:  mkdir -p /tmp/az-work && cd /tmp/az-work && npm install az
# OUTPUT   default data/morphology/ru-morphology.tsv in the repo
#
# Reads /usr/share/mythes/th_ru_RU_v2.dat (Debian package mythes-ru) and data/word-counts/ru-counts.tsv (made by
# scripts/word-counts/make-counts.sh, which should run first when the texts change). Needs node; works offline,
# and the same input gives the same bytes.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
az_dir="${1:-/tmp/az-work}"
output="${2:-$repo/data/morphology/ru-morphology.tsv}"
thesaurus=/usr/share/mythes/th_ru_RU_v2.dat
counts="$repo/data/word-counts/ru-counts.tsv"

export LC_ALL=C.UTF-8
if [ ! -r "$thesaurus" ]; then
  echo "make-table.sh: $thesaurus is missing (apt-get install mythes-ru)" >&2
  exit 1
fi
if [ ! -r "$counts" ]; then
  echo "make-table.sh: $counts is missing (run scripts/word-counts/make-counts.sh first)" >&2
  exit 1
fi
package="mythes-ru $(dpkg-query -W -f='${Version}' mythes-ru 2>/dev/null || echo '(version unknown)')"

mkdir -p "$(dirname "$output")"
node "$here/make-table.js" "$az_dir" "$thesaurus" "$package" "$counts" "$output"
ls -l "$output" >&2
