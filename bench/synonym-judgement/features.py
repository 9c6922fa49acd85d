#!/usr/bin/env python3
"""What tells right replacements from wrong ones in a judged sample: the share right in all three (form,
meaning, style) among the replacements with and without each feature of their synonym, read from base.dic
(its place in the entry's list, the list's length, a link back) and the word counts.
Usage: features.py FOLDER PROGRAM-FOLDER   (FOLDER holds sample.tsv, key.tsv with its macro column and
judgements.tsv; PROGRAM-FOLDER the base.dic the sample was made with)"""
import csv, math, os, struct, sys

here = os.path.dirname(os.path.abspath(__file__))
folder, home = sys.argv[1:3]


def rows(name):
    with open(os.path.join(folder, name), encoding="utf-8") as f:
        return {r["id"]: r for r in csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE)}


def read_dictionary(path):
    data = open(path, "rb").read()
    _, _, count = struct.unpack_from("<iii", data, 0)
    at, entries = 12, []
    for _ in range(count):
        (eid,) = struct.unpack_from("<i", data, at)
        text = data[at + 5:at + 5 + data[at + 4]].decode("cp1251")
        _, links = struct.unpack_from("<ii", data, at + 260)
        at += 268
        ids = list(struct.unpack_from("<%di" % links, data, at)) if links > 0 else []
        at += 4 * max(links, 0)
        entries.append((eid, text, ids))
    return entries


entries = read_dictionary(os.path.join(home, "base.dic"))
position = {}
for p, (eid, _, _) in enumerate(entries):
    position.setdefault(eid, p)
counts = {}
for line in open(os.path.join(here, "../../data/word-counts/ru-counts.tsv"), encoding="utf-8"):
    if not line.startswith("#"):
        word, form, lemma, _ = line.rstrip("\n").split("\t")
        counts[word.replace("ё", "е")] = int(lemma) if int(lemma) > 0 else int(form)


def prefix(a, b):
    n = 0
    while n < min(len(a), len(b)) and a[n] == b[n]:
        n += 1
    return n


items = []
sample, key, judged = rows("sample.tsv"), rows("key.tsv"), rows("judgements.tsv")
for i, k in key.items():
    name = k["macro"].lower().replace("_прописные", "")
    eid, _, links = entries[int(name.rsplit("_", 1)[1])]
    listed = [x for x in links if x in position]
    replacement = sample[i]["replacement"].lower()
    # The synonym the replacement is a form of: the same text, or the longest shared beginning.
    best = max(listed, key=lambda x: (entries[position[x]][1].lower() == replacement,
                                      prefix(entries[position[x]][1].lower(), replacement)))
    text = entries[position[best]][1].lower()
    j = judged[i]
    items.append({
        "early": listed.index(best) / len(listed) < 0.25,
        "short list": len(listed) <= 6,
        "linked back": eid in entries[position[best]][2],
        "met 30 times": min(counts.get(w.replace("ё", "е"), 0) for w in text.split()) >= 30,
        "met 3 times": min(counts.get(w.replace("ё", "е"), 0) for w in text.split()) >= 3,
        "right": j["form"] == j["meaning"] == j["style"] == "1",
    })

for feature in ["early", "short list", "linked back", "met 3 times", "met 30 times"]:
    line = []
    for value in (True, False):
        chosen = [x for x in items if x[feature] == value]
        share = 100.0 * sum(x["right"] for x in chosen) / len(chosen) if chosen else 0.0
        line.append(f"{'with' if value else 'without'} {len(chosen):3}: {share:5.1f} %")
    print(f"{feature:14} " + "   ".join(line))
