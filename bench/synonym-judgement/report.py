#!/usr/bin/env python3
"""Prints, per level of "Найти Синонимы", the coverage of running words and the shares of the judged
replacements right in form, in meaning, in style and in all three; then the worst replacements still made at
"normal". Reads sample.tsv, key.tsv, judgements.tsv and coverage.tsv of each folder given, and pools the
samples (their coverage is the first folder's: samples of one finder on the same texts).
Usage: report.py FOLDER...   (default: final/seed53 final/seed61 beside this script)"""
import csv, os, sys

here = os.path.dirname(os.path.abspath(__file__))
folders = sys.argv[1:] or [os.path.join(here, "final", "seed53"), os.path.join(here, "final", "seed61")]


def rows(folder, name):
    with open(os.path.join(folder, name), encoding="utf-8") as f:
        return list(csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE))


coverage = {}
for row in rows(folders[0], "coverage.tsv"):
    words, replaced = coverage.get(row["level"], (0, 0))
    coverage[row["level"]] = (words + int(row["words"]), replaced + int(row["replaced"]))
levels, judged, sample = {}, {}, {}
for n, folder in enumerate(folders):
    for row in rows(folder, "key.tsv"):
        levels[(n, row["id"])] = row["levels"].split(",")
    for row in rows(folder, "judgements.tsv"):
        judged[(n, row["id"])] = row
    for row in rows(folder, "sample.tsv"):
        sample[(n, row["id"])] = row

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
worst.sort(key=lambda i: (judged[i]["form"], judged[i]["meaning"], judged[i]["style"], i[0], int(i[1])))
for i in worst[:10]:
    j, s = judged[i], sample[i]
    if j["form"] == j["meaning"] == j["style"] == "1":
        break
    print(f"  {s['word']} → {s['replacement']}: {s['sentence'][:160]} ({j.get('note', '')})")
