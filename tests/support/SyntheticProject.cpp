/*
 * Generates a macro set and an HTML template that refers to it, both from one seeded generator.
 * Macros are made first and named m0, m1 and so on; the template then refers to them by number,
 * starting with $m0 in the heading. This needs at least one macro.
 */
#include "tests/support/SyntheticProject.h"

#include <random>
#include <vector>

#include "base/Cp1251.h"

namespace tavrelo::test {
namespace {

const std::vector<std::string>& Words() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> w;
    for (const char* utf8 :
         {"статья",   "текст",   "программа", "качество", "работа", "сайт",  "поиск",   "слово",
          "читатель", "автор",   "материал",  "новость",  "время",  "город", "рынок",   "товар",
          "услуга",   "цена",    "компания",  "клиент",   "важный", "новый", "простой", "быстрый",
          "каждый",   "большой", "хороший",   "полезный", "и",      "в",     "на",      "для",
          "с",        "по",      "когда",     "если",     "также",  "очень", "всегда",  "сегодня"}) {
      w.push_back(FromUtf8(utf8));
    }
    return w;
  }();
  return words;
}

}  // namespace

// Advances the caller's generator once per word; "words" must not be empty, while a count of 0
// gives an empty phrase.
std::string RandomPhrase(std::mt19937& gen, const std::vector<std::string>& words, int count) {
  std::string phrase;
  for (int i = 0; i < count; ++i) {
    if (i) phrase += ' ';
    phrase += words[gen() % words.size()];
  }
  return phrase;
}

SyntheticProject MakeSyntheticProject(const SyntheticShape& shape) {
  std::mt19937 gen(shape.seed);
  const auto& words = Words();
  auto phrase = [&](int count) { return RandomPhrase(gen, words, count); };

  SyntheticProject project;
  // Rounds down: 30 percent of 5 macros is 1.
  const int nestedCount = shape.macroCount * shape.nestedPercent / 100;
  for (int m = 0; m < shape.macroCount; ++m) {
    const int count =
        shape.minVariants + static_cast<int>(gen() % (shape.maxVariants - shape.minVariants + 1));
    std::string variants;
    for (int v = 0; v < count; ++v) {
      if (v) variants += '&';
      variants += phrase(1 + static_cast<int>(gen() % 3));
      // The first macros refer to later ones, and those to plain ones: two levels deep at most.
      if (m < nestedCount) {
        variants += " $m";
        // The target is never below nestedCount, so references cannot form a cycle. With 10 macros
        // and 3 nested, m = 2 and v = 1 give 3 + 15 % 7 = 4, hence $m4. nestedPercent must stay
        // below 100, or the divisor becomes 0.
        variants += std::to_string(nestedCount + (m * 7 + v) % (shape.macroCount - nestedCount));
      }
    }
    std::string name = std::to_string(m);
    name.insert(name.begin(), 'm');
    // The cut is by length alone and may fall inside a word or reference.
    project.macros.AddMacro(name, variants.substr(0, kMacroFieldLimit), shape.order);
  }

  const size_t gapBytes = shape.templateBytes / static_cast<size_t>(shape.references + 1);
  std::string& t = project.templ;
  t += "<h1>$m0</h1>\r\n<p>";
  for (int r = 1; r < shape.references; ++r) {
    // Measured from the current end, so an overshoot in one gap does not shorten the next.
    size_t target = t.size() + gapBytes;
    while (t.size() + 8 < target) {
      t += words[gen() % words.size()];
      t += (gen() % 12 == 0) ? ".</p>\r\n<p>" : " ";
    }
    t += "$m";
    t += std::to_string(gen() % shape.macroCount);
    t += ' ';
  }
  t += "</p>\r\n";
  return project;
}

}  // namespace tavrelo::test
