#!/usr/bin/env bash
# Prints (Markdown) what the morphology data tells: OpenCorpora (npm package az) against Hunspell's ru_RU
# dictionary on the thesaurus headwords, how much of the thesaurus az analyses, and how much of the Russian
# Debian FAQ, a text used for neither data file, the morphology table and the word counts cover.
#
#   scripts/morphology/measure.sh [AZ_DIR]
#
# Needs node, az (default /tmp/az-work, see make-table.sh) and the Debian packages mythes-ru, hunspell-ru,
# hunspell (its command hunspell -m gives the stems) and debian-faq-ru.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
az_dir="${1:-/tmp/az-work}"
export LC_ALL=C.UTF-8
for f in /usr/share/mythes/th_ru_RU_v2.dat /usr/share/hunspell/ru_RU.dic /usr/share/doc/debian/FAQ/debian-faq.ru.txt.gz; do
  [ -r "$f" ] || { echo "measure.sh: $f is missing (apt-get install mythes-ru hunspell-ru debian-faq-ru)" >&2; exit 1; }
done
command -v hunspell >/dev/null || { echo "measure.sh: hunspell is missing (apt-get install hunspell)" >&2; exit 1; }

node "$here/measure.js" "$az_dir" /usr/share/mythes/th_ru_RU_v2.dat "$repo/data/morphology/ru-morphology.tsv" \
  "$repo/data/word-counts/ru-counts.tsv" /usr/share/doc/debian/FAQ/debian-faq.ru.txt.gz /usr/share/hunspell/ru_RU
