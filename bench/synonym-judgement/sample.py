#!/usr/bin/env python3
"""Draws the judged sample of "Найти Синонимы": runs tavrelo-cli synonyms with word forms at each level on
each text, makes a copy in which one reference at a time takes another variant, and writes:
  coverage.tsv  text, level, running words, words replaced
  sample.tsv    id, the word, its replacement, the sentence with the replacement in [[ ]]  (for the judge)
  key.tsv       id, text, the levels that made it                                          (kept from the judge)
Usage: sample.py TAVRELO-CLI PROGRAM-FOLDER TEXTS-FOLDER OUT-FOLDER [PER-LEVEL [SEED]]
The program folder holds the imported thesaurus (tavrelo-cli dict import --home FOLDER)."""
import os, random, re, shutil, subprocess, sys, tempfile

LEVELS = ["cautious", "normal", "bold"]
DELIMITERS = set(" ,.:;<>?!@#$%^&*()+-=\\|/`~\"'\r\n")
WORD = re.compile(r"[а-яёА-ЯЁ]+(?:-[а-яёА-ЯЁ]+)*")
CAPITALS = "_прописные"


def run_finder(cli, home, text_path, level, work):
    templ = os.path.join(work, "t.txt")
    tags = os.path.join(work, "t.tag")
    shutil.copy(text_path, templ)
    if os.path.exists(tags):
        os.remove(tags)
    subprocess.run([cli, "synonyms", "--home", home, "--template", templ, "--macros", tags, "--word-forms",
                    "--confidence", level], check=True, capture_output=True)
    with open(templ, encoding="utf-8") as f:
        result = f.read()
    macros = {}
    if os.path.exists(tags):
        with open(tags, "rb") as f:
            raw = f.read()
        try:
            lines = raw.decode("utf-8")
        except UnicodeDecodeError:
            lines = raw.decode("cp1251")
        if True:
            for line in lines.split("\r\n"):
                parts = line.split("|||")
                if len(parts) >= 3:
                    macros[parts[0].lower()] = parts[2].split("&")
    return result, macros


def pieces(result, macros):
    """The result as literal text and references: (text, None) or (name as written, variants)."""
    out, at = [], 0
    while True:
        p = result.find("$", at)
        if p < 0:
            out.append((result[at:], None))
            return out
        end = p + 1
        while end < len(result) and result[end] not in DELIMITERS:
            end += 1
        name = result[p + 1:end]
        variants = macros.get(name.lower())
        out.append((result[at:p], None))
        if variants is None:
            out.append(("$" + name, None))
        else:
            out.append((name, variants))
        at = end


def shown(name, variant):
    if name.lower().endswith(CAPITALS):
        return variant.upper()
    return variant[:1].upper() + variant[1:] if name[:1].isupper() else variant


def sentence_around(text, start, end):
    left = max(text.rfind(". ", 0, start), text.rfind("\n\n", 0, start), text.rfind("? ", 0, start),
               text.rfind("! ", 0, start))
    left = 0 if left < 0 else left + 2
    rights = [r for r in (text.find(". ", end), text.find("\n\n", end), text.find("? ", end), text.find("! ", end)) if r >= 0]
    right = min(rights) + 1 if rights else len(text)
    left = max(left, start - 220)
    right = min(right, end + 220)
    return " ".join(text[left:right].split())


def main():
    cli, home, texts, out = sys.argv[1:5]
    per_level = int(sys.argv[5]) if len(sys.argv) > 5 else 60
    seed = int(sys.argv[6]) if len(sys.argv) > 6 else 31
    rng = random.Random(seed)
    os.makedirs(out, exist_ok=True)
    items = {}  # (text, sentence, word, replacement) -> levels
    by_level = {level: [] for level in LEVELS}
    coverage = []
    with tempfile.TemporaryDirectory() as work:
        for name in sorted(os.listdir(texts)):
            if not name.endswith(".txt"):
                continue
            path = os.path.join(texts, name)
            with open(path, encoding="utf-8") as f:
                words = len(WORD.findall(f.read()))
            for level in LEVELS:
                result, macros = run_finder(cli, home, path, level, work)
                parts = pieces(result, macros)
                references = [k for k, (_, variants) in enumerate(parts) if variants]
                coverage.append((name, level, words, len(references)))
                # The copy that keeps every word; the sampled reference alone takes another variant.
                plain, spans = "", {}
                for k, (text, variants) in enumerate(parts):
                    piece = shown(text, variants[0]) if variants else text
                    spans[k] = (len(plain), len(plain) + len(piece))
                    plain += piece
                for k in references:
                    text, variants = parts[k]
                    others = [v for v in variants[1:] if v.lower() != variants[0].lower()]
                    if not others:
                        continue
                    replacement = shown(text, rng.choice(others))
                    start, end = spans[k]
                    marked = plain[:start] + "[[" + replacement + "]]" + plain[end:]
                    sentence = sentence_around(marked, start, start + len(replacement) + 4)
                    key = (name, sentence.replace("[[" + replacement + "]]", "[[]]"), plain[start:end], replacement)
                    items.setdefault(key, (sentence, set(), text))[1].add(level)
                    by_level[level].append(key)
    chosen = set()
    for level in LEVELS:
        pool = sorted(set(by_level[level]))
        rng.shuffle(pool)
        chosen.update(pool[:per_level])
    chosen = sorted(chosen)
    rng.shuffle(chosen)
    with open(os.path.join(out, "coverage.tsv"), "w", encoding="utf-8") as f:
        f.write("text\tlevel\twords\treplaced\n")
        for row in coverage:
            f.write("\t".join(map(str, row)) + "\n")
    with open(os.path.join(out, "sample.tsv"), "w", encoding="utf-8") as s, \
         open(os.path.join(out, "key.tsv"), "w", encoding="utf-8") as k:
        s.write("id\tword\treplacement\tsentence\n")
        k.write("id\ttext\tlevels\tmacro\n")
        for n, key in enumerate(chosen, 1):
            sentence, levels, macro = items[key]
            s.write(f"{n}\t{key[2]}\t{key[3]}\t{sentence}\n")
            k.write(f"{n}\t{key[0]}\t{','.join(l for l in LEVELS if l in levels)}\t{macro}\n")
    print(f"{len(chosen)} replacements drawn; coverage in {out}/coverage.tsv")


if __name__ == "__main__":
    main()
