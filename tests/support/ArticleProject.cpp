/*
 * Builds a synthetic article project in memory and writes it out as the three files of a run. One
 * random generator, started from the seed, drives the macros, the order of the references and the
 * sentences, so adding or moving a draw changes everything drawn after it. The keyword phrases use
 * no randomness: they are counted out from the line index. All text is assembled in Windows-1251
 * from one shared vocabulary.
 */
#include "tests/support/ArticleProject.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <stdexcept>
#include <vector>

#include "base/Cp1251.h"
#include "tests/support/SyntheticProject.h"

namespace tavrelo::test {
namespace {

const std::vector<std::string>& Vocabulary() {
  // Built on the first call and shared afterwards. The words are converted here once, so callers
  // can join them and change single bytes as letters.
  static const std::vector<std::string> words = [] {
    std::vector<std::string> w;
    for (const char* utf8 :
         {"чай",         "вода",      "лист",        "сорт",     "вкус",       "аромат",
          "заварка",     "чайник",    "чашка",       "утро",     "вечер",      "гость",
          "хозяйка",     "сад",       "поле",        "гора",     "провинция",  "урожай",
          "сбор",        "почка",     "ферментация", "обжарка",  "сушка",      "хранение",
          "упаковка",    "банка",     "пакет",       "магазин",  "покупатель", "продавец",
          "цена",        "скидка",    "доставка",    "город",    "страна",     "история",
          "традиция",    "церемония", "мастер",      "ученик",   "зеленый",    "черный",
          "белый",       "желтый",    "красный",     "крепкий",  "мягкий",     "свежий",
          "душистый",    "терпкий",   "сладкий",     "горький",  "легкий",     "глубокий",
          "долгий",      "редкий",    "дорогой",     "простой",  "домашний",   "летний",
          "зимний",      "весенний",  "осенний",     "горный",   "заваривать", "пить",
          "пробовать",   "выбирать",  "хранить",     "покупать", "готовить",   "наливать",
          "согревать",   "бодрить",   "успокаивать", "радовать", "удивлять",   "дарить",
          "собирать",    "сушить",    "всегда",      "часто",    "иногда",     "редко",
          "обычно",      "медленно",  "быстро",      "долго",    "очень",      "совсем",
          "почти",       "именно",    "также",       "потом",    "сначала",    "затем",
          "температура", "градус",    "минута",      "секунда",  "ложка",      "щепотка",
          "глоток",      "настой",    "осадок",      "цвет",     "оттенок",    "прозрачность",
          "послевкусие", "нота",      "цветок",      "мед",      "фрукт",      "орех",
          "дым",         "земля",     "дерево",      "корень",   "трава",      "роса"}) {
      w.push_back(FromUtf8(utf8));
    }
    return w;
  }();
  return words;
}

// Distinct for every i below 120^3 = 1,728,000: the digits of i in base 120 (the vocabulary) pick the
// words, two of them while i is below 120^2 and three beyond.
std::string Keyword(int64_t i) {
  const auto& words = Vocabulary();
  const auto v = static_cast<int64_t>(words.size());
  std::string phrase = words[i % v] + " " + words[(i / v) % v];
  // The third word keeps phrases distinct past 14,399: index 14,400 has the same two lowest digits
  // as 0, so "чай чай" becomes "чай чай вода".
  if (i >= v * v) phrase += " " + words[(i / (v * v)) % v];
  return phrase;
}

}  // namespace

ArticleProject MakeArticleProject(int64_t keywordLines, uint32_t seed) {
  const auto& words = Vocabulary();
  const auto v = static_cast<int64_t>(words.size());
  // Beyond this limit the three digits wrap round and phrases would repeat, breaking the promise
  // of distinct lines.
  if (keywordLines > v * v * v) throw std::invalid_argument("too many keyword lines");
  std::mt19937 gen(seed);
  auto phrase = [&](int count) { return RandomPhrase(gen, words, count); };

  ArticleProject project;
  constexpr int kMacros = 30;
  for (int m = 0; m < kMacros; ++m) {
    // The remainder is 0 to 6, which gives 2 to 8 variants.
    const int count = 2 + static_cast<int>(gen() % 7);
    std::string variants;
    for (int i = 0; i < count; ++i) {
      if (i) variants += '&';
      variants += phrase(1 + static_cast<int>(gen() % 4));
    }
    project.macros.AddMacro("m" + std::to_string(m), variants, kOrderSequential);
  }
  // The variants field holds a file name instead of variants; it must match the name
  // WriteArticleProject gives the phrases.
  project.macros.AddMacro("keyword", "\\keywords.txt", kOrderSequential);

  // Every macro twice: once opening a sentence with a capital, once inside one in lower case; the
  // references in shuffled order, about seven words apart.
  std::vector<std::string> references;
  for (int m = 0; m < kMacros; ++m) {
    references.push_back("$M" + std::to_string(m));
    references.push_back("$m" + std::to_string(m));
  }
  std::shuffle(references.begin(), references.end(), gen);
  std::string& t = project.templ;
  t = "<h1>$Keyword: " + phrase(3) + "</h1>\r\n<p>" + phrase(5) + " $keyword " + phrase(4) + ".";
  // Index of the next unused reference. A sentence takes one or two, and the loop ends when all
  // are placed.
  size_t r = 0;
  int sentences = 1;
  while (r < references.size()) {
    std::string sentence;
    const std::string& reference = references[r++];
    // The character after "$" tells the two spellings apart: a capital reference opens the
    // sentence itself, a lower-case one needs a capitalised phrase before it.
    if (reference[1] == 'M') {
      sentence = reference + " " + phrase(3 + static_cast<int>(gen() % 5));
    } else {
      std::string opening = phrase(2 + static_cast<int>(gen() % 3));
      opening[0] = ToUpperCp1251(opening[0]);
      sentence = opening + " " + reference + " " + phrase(2 + static_cast<int>(gen() % 4));
    }
    if (gen() % 4 == 0) sentence += ", <b>" + phrase(2 + static_cast<int>(gen() % 3)) + "</b>";
    // Only a lower-case reference may follow inside a sentence; a capital one waits to open the
    // next. The bounds test must come first, as r may already be past the last reference.
    if (r < references.size() && references[r][1] == 'm' && gen() % 2 == 0) {
      sentence += " " + phrase(2) + " " + references[r++];
    }
    t += " " + sentence + ".";
    // The count starts at 1 for the sentence with "$keyword", so the first paragraph closes after
    // four more.
    if (++sentences % 5 == 0) t += "</p>\r\n<p>";
  }
  // A paragraph may just have been opened, so this last sentence also keeps it from being empty.
  std::string closing = phrase(8);
  closing[0] = ToUpperCp1251(closing[0]);
  t += " " + closing + ".</p>\r\n";

  // Twenty bytes a line is only an estimate to spare reallocations; longer phrases still fit.
  project.keywords.reserve(static_cast<size_t>(keywordLines) * 20);
  for (int64_t i = 0; i < keywordLines; ++i) project.keywords += Keyword(i) + "\r\n";
  return project;
}

void WriteArticleProject(const ArticleProject& project, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  auto write = [&folder](const char* name, const std::string& bytes) {
    // Binary mode keeps CR LF as it is on every platform, and the temporary stream closes the file
    // at the end of the statement.
    std::ofstream(folder / name, std::ios::binary) << bytes;
  };
  std::string macros;
  for (int i = 0; i < project.macros.Count(); ++i) macros += project.macros.Line(i) + "\r\n";
  write("text.txt", project.templ);
  write("tags.tag", macros);
  write("keywords.txt", project.keywords);
}

}  // namespace tavrelo::test
