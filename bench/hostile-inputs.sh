#!/usr/bin/env bash
# Feeds tavrelo-cli hostile and huge inputs and prints, for each, the exit status, the last line it
# printed, the time and the peak memory (from /usr/bin/time -v). Needs the release build and python3.
#   bench/hostile-inputs.sh [WORK_FOLDER]
set -uo pipefail
cd "$(dirname "$0")/.."
cli=$PWD/build/release/bin/tavrelo-cli
work=${1:-$(mktemp -d)}
mkdir -p "$work"

python3 - "$work" <<'PY'
import os, struct, sys
w = sys.argv[1]
def put(name, data):
    path = os.path.join(w, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)
cp = lambda s: s.encode('cp1251')
words = cp("статья текст программа качество работа сайт поиск слово читатель автор ").split()
def text(n):
    out = bytearray()
    i = 0
    while len(out) < n:
        out += words[i % len(words)] + (b".\r\n" if i % 13 == 12 else b" ")
        i += 1
    return bytes(out)
# base.dic claiming 2^31-1 entries, and one whose entry claims 2^31-1 links.
put('dic-entries/base.dic', struct.pack('<iii', 1, 0, 2**31 - 1))
area = bytes([3]) + b'abc' + bytes(252)
put('dic-links/base.dic', struct.pack('<iii', 1, 1, 1) + struct.pack('<i', 0) + area + struct.pack('<ii', 0, 2**31 - 1))
for d in ('dic-entries', 'dic-links'):
    put(d + '/t.txt', cp("кот\r\n"))
# Word forms on a template of a 10 MB word and 300,000 distinct made-up words, with a dictionary in which
# вода is linked to влага.
def entry(i, word, links):
    t = cp(word)
    return struct.pack('<i', i) + bytes([len(t)]) + t + bytes(255 - len(t)) + struct.pack('<ii', 0, len(links)) + b''.join(struct.pack('<i', l) for l in links)
put('forms/base.dic', struct.pack('<iii', 1, 2, 2) + entry(0, "вода", [1]) + entry(1, "влага", []))
letters = "бвгдклмнпрст"
made = bytearray(cp("воды ") + cp("а") * (10 * 1024 * 1024) + b" ")
for i in range(300000):
    n, word = i, ""
    for _ in range(5):
        word += letters[n % len(letters)] + "аоиу"[n % 4]
        n //= len(letters)
    made += cp(word) + b" "
put('forms/t.txt', bytes(made))
# Macros that refer to themselves and to each other, nesting limit 100.
put('self/t.txt', cp("$a $b\r\n"))
put('self/m.tag', cp("a|||0|||$a $b $a&x\r\nb|||0|||$a$b\r\n"))
# A 50 MB template.
put('big/t.txt', text(50 * 1024 * 1024).replace(b"work", b"$m"))
put('big/m.tag', cp("m|||0|||one&two&three\r\n"))
# A variants file of 1,000,000 lines.
put('lines/v.txt', b"".join(b"variant %d\r\n" % i for i in range(1_000_000)))
put('lines/t.txt', cp("$v ") + text(3000) + b"\r\n")
put('lines/m.tag', cp("v|||0|||\\v.txt\r\n"))
# A macro line of 1 MB.
put('longline/t.txt', cp("$l ") + text(2000) + b"\r\n")
put('longline/m.tag', cp("l|||0|||") + b"&".join([b"x" * 100] * 10000) + b"\r\n")
# 100,000 nested elements, and unclosed tags with invalid entities.
put('nested/t.txt', b"<div>" * 100000 + text(5000) + b"$m" + b"</div>" * 100000 + b"\r\n")
put('nested/m.tag', cp("m|||0|||a&b&c\r\n"))
put('broken/a.html', b"<p><b>unclosed <i>" + text(20000) + b" &bogus; &#99999999; &#xZZ; &; <a href='x\r\n")
put('broken/b.html', b"<table><tr><td>" + text(20000) + b"<p<p<p&&&amp")
# A profile of 1,000,000 lines with binary bytes and numbers out of range.
lines = []
for i in range(1_000_000):
    k = i % 5
    lines.append([b"9# 99999999999999", b"18# -2147483649", b"\x00\xff\x01# \x80\x81", b"10#$FFFFFFFFF", b"7# 3"][k])
put('profile/profile.txt', b"\r\n".join(lines) + b"\r\n")
put('profile/t.txt', cp("$m ") + text(1000) + b"\r\n")
put('profile/m.tag', cp("m|||0|||a&b\r\n"))
# Synonym lists to import: a 10 MB line of 2,000,000 texts, a 10 MB line that is one text, 1,000,000 lines
# over a vocabulary of 100,000 words, 1,000,000 lines of new words (2,000,000 entries), and a thesaurus
# whose block claims 2^31 - 1 meanings.
put('import/line-10MB.txt', b"|".join(b"w%d" % (i % 100000) for i in range(2_000_000))[:10 * 1024 * 1024] + b"\r\n")
put('import/word-10MB.txt', b"x" * (10 * 1024 * 1024) + b"\r\n")
put('import/lines-1M.txt', b"".join(b"w%d,w%d\r\n" % (i % 100000, (i * 7 + 1) % 100000) for i in range(1_000_000)))
put('import/new-1M.txt', b"".join(b"a%d|b%d\n" % (i, i) for i in range(1_000_000)))
put('import/count.dat', b"UTF-8\nword|2147483647\n(x)|y\n")
# 1 MB of random bytes to import as a synonym list.
put('import/random-1MB.bin', os.urandom(1024 * 1024))
# A chain of 100,000 macros, each referring to the next: m1 -> $m2 -> $m3 ...
put('chain/t.txt', b"$m1\r\n")
put('chain/m.tag', b"".join(b"m%d|||0|||$m%d&x%d\r\n" % (i, i + 1, i) for i in range(1, 100000)) +
    b"m100000|||0|||end&fin\r\n")
# Spintax: 10 MB and 5 MB of one group "{x|x|...}", the largest one accepted (200,000 long alternatives,
# 9.6 MB), and 66,600 groups of three.
put('spintax/x-10MB.txt', b"{" + b"x|" * 5242880 + b"}")
put('spintax/x-5MB.txt', b"{" + b"x|" * 2621440 + b"}")
put('spintax/long-200k.txt', b"{" + b"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstu|" * 199999 +
    b"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstu}")
put('spintax/groups-66k.txt', b"".join(b"{w%d|v%d|u%d} " % (i, i, i) for i in range(66600)))
PY

run() {
  local name=$1
  shift
  local log="$work/$name.log"
  /usr/bin/time -v "$@" >"$log.out" 2>"$log.err"
  local status=$?
  local last
  last=$(grep -v -E '^\s|Command being timed|Command exited' "$log.err" | tail -n 1)
  [ -n "$last" ] || last=$(tail -n 1 "$log.out")
  local memory elapsed
  memory=$(grep 'Maximum resident set size' "$log.err" | awk '{print $6}')
  elapsed=$(grep 'Elapsed (wall clock)' "$log.err" | awk '{print $8}')
  printf '| %s | %s | %s | %s MB | %s |\n' "$name" "$status" "$elapsed" "$((memory / 1024))" "$last"
}

echo "| input | exit | time | peak memory | last line |"
echo "|---|---|---|---|---|"
run dic-entries "$cli" synonyms --home "$work/dic-entries" --template "$work/dic-entries/t.txt" --out-macros "$work/dic-entries/o.tag"
run dic-links "$cli" synonyms --home "$work/dic-links" --template "$work/dic-links/t.txt" --out-macros "$work/dic-links/o.tag"
run word-forms-10MB-word "$cli" synonyms --home "$work/forms" --template "$work/forms/t.txt" --out-macros "$work/forms/o.tag" --word-forms
run self-reference "$cli" generate --home "$work/self" --template "$work/self/t.txt" --macros "$work/self/m.tag" --max-nesting 100 --seed 1 --keep-unresolved
run template-50MB "$cli" generate --home "$work/big" --template "$work/big/t.txt" --macros "$work/big/m.tag" --first-only --seed 1
run variants-1M-lines "$cli" generate --home "$work/lines" --template "$work/lines/t.txt" --macros "$work/lines/m.tag" --max-copies 2000 --seed 1
run macro-line-1MB "$cli" generate --home "$work/longline" --template "$work/longline/t.txt" --macros "$work/longline/m.tag" --seed 1
run nested-100k "$cli" generate --home "$work/nested" --template "$work/nested/t.txt" --macros "$work/nested/m.tag" --seed 1
run broken-html "$cli" compare "$work/broken/a.html" "$work/broken/b.html"
for name in line-10MB word-10MB lines-1M new-1M; do
  rm -f "$work/import/base.dic"
  run "import-$name" "$cli" dict import --home "$work/import" "$work/import/$name.txt"
done
run import-count "$cli" dict import --home "$work/import" "$work/import/count.dat"
run profile-1M-lines "$cli" generate --home "$work/profile" --template "$work/profile/t.txt" --macros "$work/profile/m.tag" --seed 1
rm -f "$work/import/base.dic"
run import-random-1MB "$cli" dict import --home "$work/import" "$work/import/random-1MB.bin"
# The check against what reading the same set takes (preview builds one copy and checks nothing).
run check-chain-100k "$cli" check --home "$work/chain" --template "$work/chain/t.txt" --macros "$work/chain/m.tag"
run preview-chain-100k "$cli" preview 0 --home "$work/chain" --template "$work/chain/t.txt" --macros "$work/chain/m.tag"
for name in x-10MB x-5MB long-200k groups-66k; do
  rm -rf "$work/spintax/out-$name"
  run "spintax-import-$name" "$cli" spintax import "$work/spintax/$name.txt" --home "$work/spintax/out-$name" \
    --template "$work/spintax/out-$name/t.txt" --macros "$work/spintax/out-$name/m.tag"
done
