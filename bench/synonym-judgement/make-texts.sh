#!/usr/bin/env bash
# The three real texts of the judged sample, from Debian packages that none of the word counts read:
# a part of the Russian Debian FAQ (debian-faq-ru), the Russian pages of man-db (apropos, man, whatis, ...)
# and of passwd (passwd, useradd, shadow, ...), rendered as plain text.
#   bench/synonym-judgement/make-texts.sh OUT-FOLDER
set -euo pipefail
out=${1:?OUT-FOLDER}
mkdir -p "$out"
# The FAQ's first chapters, its first 700 lines (about 45 KB).
zcat /usr/share/doc/debian/FAQ/debian-faq.ru.txt.gz > "$out/debian-faq.whole"
head -n 700 "$out/debian-faq.whole" > "$out/debian-faq.txt"
rm "$out/debian-faq.whole"
render() {
  for page in "$@"; do
    zcat "$page" | groff -k -mandoc -Tutf8 -dAD=l -rHY=0 -rLL=200n -P-cbou 2>/dev/null | sed -E "s/^ +//; s/ +/ /g"
  done
}
render /usr/share/man/ru/man1/{apropos,man,whatis,manpath}.1.gz > "$out/man-db.txt"
render /usr/share/man/ru/man1/passwd.1.gz /usr/share/man/ru/man8/{useradd,usermod,groupadd}.8.gz \
  /usr/share/man/ru/man5/shadow.5.gz > "$out/passwd.txt"
wc -c "$out"/*.txt
