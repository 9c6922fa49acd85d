#!/usr/bin/env bash
# Counts how often Russian words occur in ordinary Russian text that Debian packages ship, and writes
# data/word-counts/ru-counts.tsv (see data/word-counts/README.md for its format).
#
#   scripts/word-counts/make-counts.sh [AZ_DIR] [OUTPUT]
#
# AZ_DIR   the npm package az, or a folder where `npm install az` was run (default /tmp/az-work); it is used
#          to find the lemmas of the words. Install it outside the repo:
#            mkdir -p /tmp/az-work && cd /tmp/az-work && npm install az
# OUTPUT   default data/word-counts/ru-counts.tsv in the repo
#
# Needs node and the Debian packages below (apt-get install libreoffice-help-ru gimp-help-ru manpages-ru
# fortunes-ru groff-base). Works offline once they are installed, and the same input gives the same bytes.
# The Russian Debian FAQ (debian-faq-ru) and the Russian apropos(1) page (package man-db) are not counted:
# they are kept for measuring how much of unseen text the data covers.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
az_dir="${1:-/tmp/az-work}"
output="${2:-$repo/data/word-counts/ru-counts.tsv}"
packages=(libreoffice-help-ru gimp-help-ru manpages-ru fortunes-ru)

export LC_ALL=C.UTF-8
for package in "${packages[@]}" groff-base; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    echo "make-counts.sh: package $package is not installed (apt-get install ${packages[*]} groff-base)" >&2
    exit 1
  fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The licence of the package's main files: the first License: after "Files: *" in its copyright file.
licence_of() {
  awk '/^Files:[ \t]*\*[ \t]*$/ { files = 1; next } files && /^License:/ { sub(/^License:[ \t]*/, ""); print; exit }' \
    "/usr/share/doc/$1/copyright"
}

# The regular files of a package (no symbolic links) whose names match a pattern, sorted.
files_of() {
  dpkg -L "$1" | grep -E "$2" | while IFS= read -r f; do
    if [ -f "$f" ] && [ ! -L "$f" ]; then printf '%s\n' "$f"; fi
  done | sort
}

: >"$work/manifest"
add_source() { # package, list of files, text
  local count
  count=$(grep -c . "$2" || true)
  printf '%s\t%s\t%s\t%s\t%s\n' "$1" "$(dpkg-query -W -f='${Version}' "$1")" "$(licence_of "$1")" "$count" "$3" \
    >>"$work/manifest"
}

# LibreOffice help: HTML pages.
files_of libreoffice-help-ru '^/usr/share/libreoffice/help/ru/.*\.html$' >"$work/lo.files"
node "$here/extract-text.js" lo-html <"$work/lo.files" >"$work/lo.txt"
add_source libreoffice-help-ru "$work/lo.files" "$work/lo.txt"

# GIMP help: XHTML pages.
files_of gimp-help-ru '^/usr/share/gimp/2\.0/help/ru/.*\.html$' >"$work/gimp.files"
node "$here/extract-text.js" gimp-html <"$work/gimp.files" >"$work/gimp.txt"
add_source gimp-help-ru "$work/gimp.files" "$work/gimp.txt"

# Man pages: rendered by groff without hyphenation and with very long lines, so that no word is split. Left out:
# pages that only point to another page (.so), and the character set tables of section 7 (iso_8859-N, cp125N,
# koi8-r, koi8-u), whose text is the names of characters (ЛАТИНСКАЯ СТРОЧНАЯ БУКВА ...), not prose.
files_of manpages-ru '^/usr/share/man/ru/.*\.gz$' | grep -v -E '/apropos\.|/man7/(iso_8859-[0-9]+|cp125[0-9]|koi8-[ru])\.7\.gz$' \
  >"$work/man.all"
mkdir "$work/man"
: >"$work/man.files"
: >"$work/man.rendered"
n=0
while IFS= read -r page; do
  if zcat "$page" | head -n 20 | grep -q '^\.so '; then continue; fi
  n=$((n + 1))
  rendered="$work/man/$(printf '%04d' "$n").txt"
  zcat "$page" | preconv -e UTF-8 | groff -t -mandoc -Tutf8 -rHY=0 -rLL=10000n -P-cbou 2>/dev/null >"$rendered" || true
  printf '%s\n' "$page" >>"$work/man.files"
  printf '%s\n' "$rendered" >>"$work/man.rendered"
done <"$work/man.all"
node "$here/extract-text.js" man-text <"$work/man.rendered" >"$work/man.txt"
add_source manpages-ru "$work/man.files" "$work/man.txt"

# Fortunes: the text files of the collections, each with its index NAME.dat beside it (NAME.u8 is a link to NAME).
files_of fortunes-ru '^/usr/share/games/fortunes/ru/' | while IFS= read -r f; do
  if [ -f "$f.dat" ]; then printf '%s\n' "$f"; fi
done >"$work/fortunes.files"
node "$here/extract-text.js" fortune <"$work/fortunes.files" >"$work/fortunes.txt"
add_source fortunes-ru "$work/fortunes.files" "$work/fortunes.txt"

mkdir -p "$(dirname "$output")"
node "$here/count-words.js" "$az_dir" "$work/manifest" "$output"
ls -l "$output" >&2
