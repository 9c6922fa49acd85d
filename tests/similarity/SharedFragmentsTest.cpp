/*
 * Checks FindSharedFragments, which takes two texts and returns the spans that their common
 * shingles cover in each, plus pairs linking a span of the first text to one of the second. Texts
 * cuts those spans out of the input, so the expectations are written as readable text instead of
 * offsets. The cases go from one plain shared run, through word reading under the two flags, to a
 * run that the second text holds twice.
 */
#include "similarity/SharedFragments.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

// The text of each span.
std::vector<std::string> Texts(std::string_view text, const std::vector<TextSpan>& spans) {
  std::vector<std::string> texts;
  // A span is half-open, so end - begin is its length; both count bytes of the encoded text the
  // search was given, markup included.
  for (const TextSpan& s : spans) texts.emplace_back(text.substr(s.begin, s.end - s.begin));
  return texts;
}

// Eleven words, one more than a shingle holds, so the whole run is found only when two overlapping
// shingles are joined into one span.
const std::string kShared = W("один два три четыре пять шесть семь восемь девять десять одиннадцать");
// The measure's shingles of a text of n > 10 words start at words 0 .. n - 11: a word after the shared run
// lets its last word be part of one.
const std::string kEnd = W(" конец");

TEST(SharedFragmentsTest, RunsOfSharedShinglesInBothTexts) {
  const std::string first =
      W("Начало первого текста. ") + kShared + W(". А дальше совсем другое продолжение.");
  const std::string second =
      W("Второй текст начинается иначе: ") + kShared + W(" и кончается тоже по-своему.");
  // The first text has 3 + 11 + 5 = 19 words, so its shingles start at words 0 to 8. Those at 3
  // and 4 are shared and together cover words 3 to 13, which is exactly kShared.
  const SharedFragments shared = FindSharedFragments(first, second, false, false);
  EXPECT_EQ(Texts(first, shared.first), std::vector<std::string>{kShared});
  EXPECT_EQ(Texts(second, shared.second), std::vector<std::string>{kShared});
  // An assertion, because the next lines index the pair.
  ASSERT_EQ(shared.pairs.size(), 1u);
  EXPECT_EQ(shared.pairs[0].first, shared.first[0]);
  EXPECT_EQ(shared.pairs[0].second, shared.second[0]);
}

TEST(SharedFragmentsTest, WordsAreReadAsTheMeasureReadsThem) {
  struct Case {
    const char* name;
    std::string first, second;
    bool lemmatize, dropStopWords;
    // Expected fragments of the first text as written there: inner tags, references and dropped
    // stop words stay inside a span, since it runs from its first word to its last. Empty means
    // nothing is shared.
    std::vector<std::string> firstTexts;
  } cases[] = {
      {"case does not matter",
       W("ОДИН ДВА ТРИ ЧЕТЫРЕ ПЯТЬ ШЕСТЬ СЕМЬ ВОСЕМЬ ДЕВЯТЬ ДЕСЯТЬ ОДИННАДЦАТЬ") + kEnd,
       kShared + kEnd,
       false,
       false,
       {W("ОДИН ДВА ТРИ ЧЕТЫРЕ ПЯТЬ ШЕСТЬ СЕМЬ ВОСЕМЬ ДЕВЯТЬ ДЕСЯТЬ ОДИННАДЦАТЬ")}},
      {"markup leaves no words",
       W("<p>один два <b>три</b> четыре</p><!-- x y --> пять шесть семь восемь девять десять одиннадцать") +
           kEnd,
       kShared + kEnd,
       false,
       false,
       {W("один два <b>три</b> четыре</p><!-- x y --> пять шесть семь восемь девять десять одиннадцать")}},
      {"stop words dropped on both sides",
       W("один и два три четыре пять шесть семь восемь девять десять одиннадцать") + kEnd,
       kShared + kEnd,
       false,
       true,
       {W("один и два три четыре пять шесть семь восемь девять десять одиннадцать")}},
      // Kept, "и" breaks the run: only the ten words after it are shared.
      {"stop words kept",
       W("один и два три четыре пять шесть семь восемь девять десять одиннадцать") + kEnd,
       kShared + kEnd,
       false,
       false,
       {W("два три четыре пять шесть семь восемь девять десять одиннадцать")}},
      {"lemmatised forms match",
       W("дома книги столы окна двери ручки лампы стены полы крыши трубы") + kEnd,
       W("домом книгой столом окнами дверью ручкой лампой стеной полом крышей трубой") + kEnd,
       true,
       false,
       {W("дома книги столы окна двери ручки лампы стены полы крыши трубы")}},
      {"a character reference separates words",
       W("один&nbsp;два три четыре пять шесть семь восемь девять десять одиннадцать") + kEnd,
       kShared + kEnd,
       false,
       false,
       {W("один&nbsp;два три четыре пять шесть семь восемь девять десять одиннадцать")}},
      {"short texts are one shingle",
       W("Короткий текст из пяти слов"),
       W("короткий ТЕКСТ из пяти слов!"),
       false,
       false,
       {W("Короткий текст из пяти слов")}},
      {"nothing shared", W("совсем другие слова"), kShared, false, false, {}},
  };
  for (const Case& c : cases) {
    const SharedFragments shared = FindSharedFragments(c.first, c.second, c.lemmatize, c.dropStopWords);
    EXPECT_EQ(Texts(c.first, shared.first), c.firstTexts) << c.name;
    // Only the number of spans is compared for the second text, which suffices here as no case
    // repeats a run.
    EXPECT_EQ(shared.second.size(), c.firstTexts.size()) << c.name;
  }
}

TEST(SharedFragmentsTest, RunsThatOverlapAreOneFragmentAndEachPairPointsToItsFirstPlace) {
  // The second text holds the shared run twice; the first once, next to words of its own.
  const std::string first = kShared + W(" двенадцать и ещё немного слов своих");
  // With 25 words, shingles start at words 0 to 14. Those at 1, 2 and 3 match and merge into words
  // 1 to 12; the one at 14 covers words 14 to 23, the second run without its last word.
  const std::string second = W("раз ") + kShared + W(" двенадцать потом ") + kShared;
  const SharedFragments shared = FindSharedFragments(first, second, false, false);
  EXPECT_EQ(Texts(first, shared.first), std::vector<std::string>{kShared + W(" двенадцать")});
  // At the end of the second text the shared run's last word begins no shingle.
  EXPECT_EQ(Texts(second, shared.second),
            (std::vector<std::string>{kShared + W(" двенадцать"),
                                      W("один два три четыре пять шесть семь восемь девять десять")}));
  ASSERT_EQ(shared.pairs.size(), 1u);
  // The second run gets a span but no pair of its own: the first text's single fragment is linked
  // to the earlier place.
  EXPECT_EQ(shared.pairs[0].second, shared.second[0]);
}

}  // namespace
}  // namespace tavrelo
