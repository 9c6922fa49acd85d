#!/usr/bin/env python3
"""Writes a project whose variants share many words, for measuring how a run's comparison grows with the
copies: a template of fixed passages and references to short sequential macros drawn from a small
vocabulary, plus one big macro whose variants file has a line for every copy.

  bench/make-scenario.py FOLDER LINES [--seed N] [--vocabulary N] [--macros N] [--fixed-words N] [--html]

FOLDER gets text.txt, tags.tag and keywords.txt (LINES lines), Windows-1251 with CR LF, as
tavrelo-cli generate --home FOLDER --template FOLDER/text.txt --macros FOLDER/tags.tag reads them.
"""
import argparse
import os
import random

# Plain Russian words of an ordinary article, none of them a function word.
WORDS = ("чай сорт лист вкус аромат настой цвет вода чашка заварка утро вечер дом сад гость подарок праздник "
         "магазин цена доставка качество выбор польза здоровье энергия отдых прогулка город море берег "
         "солнце дорога поездка отель номер завтрак ужин кухня блюдо рецепт продукт рынок товар покупка "
         "скидка клиент заказ служба работа мастер инструмент материал дерево камень стекло металл").split()


def phrase(rng, vocabulary, low, high):
    return " ".join(rng.choice(vocabulary) for _ in range(rng.randint(low, high)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("lines", type=int)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--vocabulary", type=int, default=40)
    parser.add_argument("--macros", type=int, default=30)
    parser.add_argument("--fixed-words", type=int, default=12, help="words of each fixed passage")
    parser.add_argument("--html", action="store_true")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    vocabulary = WORDS[: max(5, min(args.vocabulary, len(WORDS)))]
    os.makedirs(args.folder, exist_ok=True)

    tags = []
    for m in range(args.macros):
        variants = [phrase(rng, vocabulary, 1, 4) for _ in range(rng.randint(2, 8))]
        tags.append(f"m{m}|||0|||" + "&".join(variants))
    tags.append("big|||0|||\\keywords.txt")

    paragraphs = []
    for p in range(max(1, args.macros // 3)):
        parts = []
        for m in range(p * 3, min(args.macros, p * 3 + 3)):
            parts.append(phrase(rng, vocabulary, args.fixed_words, args.fixed_words))
            parts.append(f"$m{m}")
        if p == 0:
            parts.append("$big")
        text = " ".join(parts) + "."
        paragraphs.append(f"<p>{text}</p>" if args.html else text)
    body = "\r\n".join(paragraphs)
    if args.html:
        body = "<html><head><title>$m0</title></head><body>\r\n<h1>$big</h1>\r\n" + body + "\r\n</body></html>"

    def write(name, text):
        with open(os.path.join(args.folder, name), "wb") as out:
            out.write(text.encode("cp1251"))

    write("text.txt", body + "\r\n")
    write("tags.tag", "\r\n".join(tags) + "\r\n")
    write("keywords.txt", "".join(phrase(rng, vocabulary, 2, 3) + f" {i}\r\n" for i in range(args.lines)))


if __name__ == "__main__":
    main()
