#!/usr/bin/env python3
"""Prints, per level of "Найти Синонимы", the coverage of running words and the shares of the judged
replacements right in form, in meaning, in style and in all three; then the worst replacements still made at
"normal". Reads coverage.tsv, key.tsv and judgements.tsv of the folder given (default: this one).
Usage: report.py [FOLDER]"""
import csv, os, sys

folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))


def rows(name):
    with open(os.path.join(folder, name), encoding="utf-8") as f:
        return list(csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE))


coverage = {}
for row in rows("coverage.tsv"):
    words, replaced = coverage.get(row["level"], (0, 0))
    coverage[row["level"]] = (words + int(row["words"]), replaced + int(row["replaced"]))
levels = {row["id"]: row["levels"].split(",") for row in rows("key.tsv")}
judged = {row["id"]: row for row in rows("judgements.tsv")}
sample = {row["id"]: row for row in rows("sample.tsv")}

print(f"{'level':10} {'coverage':>9} {'judged':>7} {'form':>6} {'meaning':>8} {'style':>6} {'all three':>10}")
for level in ["cautious", "normal", "bold"]:
    ids = [i for i, ls in levels.items() if level in ls and i in judged]
    share = lambda test: 100.0 * sum(1 for i in ids if test(judged[i])) / len(ids) if ids else 0.0
    words, replaced = coverage[level]
    print(f"{level:10} {100.0 * replaced / words:8.1f}% {len(ids):7} {share(lambda j: j['form'] == '1'):5.1f}% "
          f"{share(lambda j: j['meaning'] == '1'):7.1f}% {share(lambda j: j['style'] == '1'):5.1f}% "
          f"{share(lambda j: j['form'] == j['meaning'] == j['style'] == '1'):9.1f}%")

print("\nThe worst replacements still made at \"normal\" (form wrong first, then meaning):")
worst = [i for i, ls in levels.items() if "normal" in ls and i in judged]
worst.sort(key=lambda i: (judged[i]["form"], judged[i]["meaning"], judged[i]["style"], int(i)))
for i in worst[:10]:
    j, s = judged[i], sample[i]
    if j["form"] == j["meaning"] == j["style"] == "1":
        break
    print(f"  {s['word']} → {s['replacement']}: {s['sentence'][:160]} ({j.get('note', '')})")
