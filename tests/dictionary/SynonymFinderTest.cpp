/*
 * Pins down how dictionary words in a template become macro references, first by hand-written
 * cases, then by comparing FindSynonyms with a plain loop on thousands of random inputs.
 * FindSynonyms rewrites the template in place, adds macros to the MacroSet and returns counts, so
 * the tests look at all three. RandomCase draws dictionary, template and word forms from one
 * seeded generator, and ExpectTheLoopsResult runs both implementations on copies of the same
 * input. A reference such as $кот_0 ends in the number of its entry, so the order of words in a
 * test dictionary matters.
 */
#include "dictionary/SynonymFinder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "base/Cp1251.h"
#include "base/Random.h"
#include "similarity/MarkupRanges.h"
#include "similarity/TextToWords.h"
#include "tests/support/NaiveSynonyms.h"
#include "tests/support/ReplaceWithMacro.h"
#include "tests/support/SyntheticDictionary.h"
#include "tests/support/TableWordForms.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

// Entries get the numbers 0 to 5 in list order, and the links and expected names below rely on
// that. «кошка», «котяра» and «одинокий» have no links, so they are never replaced themselves.
SynonymDictionary CatDictionary() {
  SynonymDictionary dict;
  for (const char* text : {"кот", "кошка", "котяра", "черный кот", "т, е", "одинокий"}) {
    DictionaryEntry word;
    word.SetText(W(text));
    dict.AddWord(word, true);
  }
  dict.WordAt(0).AddLink(1);
  dict.WordAt(0).AddLink(2);
  // The phrase «черный кот» contains entry 0, which lets a test show that the earlier entry takes
  // the word first and the phrase then no longer matches.
  dict.WordAt(3).AddLink(1);
  dict.WordAt(4).AddLink(0);
  return dict;
}

TEST(SynonymFinderTest, ReplacesWholeWordsAndAddsOneMacro) {
  SynonymDictionary dict = CatDictionary();
  std::string text = W("Кот и кот, но не котёнок\r\n");
  MacroSet macros;
  SynonymResult result = FindSynonyms(dict, text, macros, '$', '&', {.bare = true});
  // The reference keeps the capital of the text, while the macro is stored once under the
  // lower-case name. «котёнок» stays, since only its beginning matches.
  EXPECT_EQ(text, W("$Кот_0 и $кот_0, но не котёнок\r\n"));
  // The fields are the name, a number and the variants. The word itself comes first, then its
  // synonyms in link order, joined by the separator passed in.
  EXPECT_EQ(macros.Lines(), std::vector<std::string>{W("кот_0|||1|||кот&кошка&котяра")});
  EXPECT_EQ(result.references, 2);
  EXPECT_EQ(result.macrosAdded, 1);

  // A second run changes nothing and adds nothing.
  std::string again = text;
  // The set already holds кот_0 here, so the comparison catches a repeat run that adds to it or
  // alters it.
  const MacroSet before = macros;
  result = FindSynonyms(dict, again, macros, '$', '&', {.bare = true});
  EXPECT_EQ(again, text);
  EXPECT_EQ(result.macrosAdded, 0);
  EXPECT_EQ(macros, before);
}

TEST(SynonymFinderTest, BoundariesEarlierEntriesAndNames) {
  SynonymDictionary dict = CatDictionary();
  struct Case {
    const char* text;
    const char* result;
  } cases[] = {
      {"котик кот_ 5кот $кот кот", "котик кот_ 5кот $кот $кот_0"},
      {"черный кот", "черный $кот_0"},  // the earlier entry wins
      {"т, е!", "$т__е_4!"},
      {"Одинокий кот.", "Одинокий $кот_0."},  // no links: no replacement
  };
  // A fresh MacroSet for each case keeps names made by one from affecting the next.
  for (const auto& c : cases) {
    std::string text = W(c.text);
    MacroSet macros;
    FindSynonyms(dict, text, macros, '$', '&', {.bare = true});
    EXPECT_EQ(text, W(c.result)) << c.text;
  }
  std::string text = W("черный кот");
  // Inserts entry 3 alone, so entry 0 cannot claim «кот» first. It also shows that prefix and
  // separator are parameters: '%' and '*' replace the usual pair, and the blank in the name
  // becomes '_'.
  EXPECT_EQ(test::ReplaceWithMacro(dict, 3, text, '%', '*'), W("черный кот*кошка"));
  EXPECT_EQ(text, W("%черный_кот_3"));
}

TEST(SynonymFinderTest, DanglingLinksAndEmptyDictionaries) {
  SynonymDictionary dict = CatDictionary();
  dict.DeleteWord(1);
  // Deletion goes by position: once «кошка» is gone, «котяра» has moved from 2 to 1. Links hold
  // IDs, so those of «кот» still name 1 and 2.
  dict.DeleteWord(1);  // кошка and котяра are gone; кот's links dangle
  std::string text = W("кот");
  MacroSet macros;
  FindSynonyms(dict, text, macros, '$', '&', {.bare = true});
  // No empty variant is written for the links that lead nowhere.
  EXPECT_EQ(macros.Lines(), std::vector<std::string>{W("кот_0|||1|||кот")});

  SynonymDictionary empty;
  std::string unchanged = W("кот");
  EXPECT_EQ(FindSynonyms(empty, unchanged, macros, '$', '&', {.bare = true}).references, 0);
  EXPECT_EQ(unchanged, W("кот"));
}

TEST(SynonymFinderTest, ExistingMacroIsLeftAlone) {
  SynonymDictionary dict = CatDictionary();
  MacroSet macros;
  // Takes the name that entry 0 would need. The text must still get its reference, but the
  // variants «old» and the number 0 must survive.
  macros.AddMacro(W("кот_0"), "old", 0);
  std::string text = W("кот");
  FindSynonyms(dict, text, macros, '$', '&', {.bare = true});
  EXPECT_EQ(text, W("$кот_0"));
  EXPECT_EQ(macros.Lines(), std::vector<std::string>{W("кот_0|||0|||old")});
}

TEST(SynonymFinderTest, MarkupStaysIntact) {
  SynonymDictionary dict;
  for (const char* text : {"web", "кот", "сайт", "div", "color"}) {
    DictionaryEntry word;
    word.SetText(W(text));
    dict.AddWord(word, true);
  }
  // Gives each entry one link, the first to the second and the others to the first. Without a link
  // a word would stay in both scopes, and the test could not tell markup that was skipped from a
  // word with no synonym.
  for (int32_t i = 0; i < dict.Count(); ++i) dict.WordAt(i).AddLink(i == 0 ? 1 : 0);
  struct Case {
    const char* name;
    const char* templ;
    const char* textOnly;
    const char* allText;
  } cases[] = {
      {"attribute value and class name", R"(<div class="web"><img alt="кот"> кот</div>)",
       R"(<div class="web"><img alt="кот"> $кот_1</div>)",
       R"(<$div_3 class="$web_0"><img alt="$кот_1"> $кот_1</$div_3>)"},
      {"a quoted > does not end the tag", R"(<a title='a > кот'>сайт</a>)",
       R"(<a title='a > кот'>$сайт_2</a>)", R"(<a title='a > $кот_1'>$сайт_2</a>)"},
      {"comment", "<!-- кот <b> --> кот", "<!-- кот <b> --> $кот_1", "<!-- $кот_1 <b> --> $кот_1"},
      {"script and style, any case", "<SCRIPT>var кот;</Script>кот<style>p{color:red}</style>",
       "<SCRIPT>var кот;</Script>$кот_1<style>p{color:red}</style>",
       "<SCRIPT>var $кот_1;</Script>$кот_1<style>p{$color_4:red}</style>"},
      {"< before a blank or a digit is text", "кот < сайт <3 кот", "$кот_1 < $сайт_2 <3 $кот_1",
       "$кот_1 < $сайт_2 <3 $кот_1"},
      {"unclosed tag runs to the end", "кот <a href=кот", "$кот_1 <a href=кот", "$кот_1 <a href=$кот_1"},
      {"the edge of a tag is a word boundary", "<b>кот</b>", "<b>$кот_1</b>", "<b>$кот_1</b>"},
  };
  for (const Case& c : cases) {
    // Runs each template in both scopes with its own expected text. For the unclosed tag,
    // text-only scope treats everything from «<a» on as markup, while all-text scope replaces the
    // second «кот» too.
    for (const auto& [scope, expected] :
         {std::pair{SynonymScope::kTextOnly, c.textOnly}, std::pair{SynonymScope::kAllText, c.allText}}) {
      std::string text = W(c.templ);
      MacroSet macros;
      FindSynonyms(dict, text, macros, '$', '&', {.scope = scope, .bare = true});
      EXPECT_EQ(text, W(expected)) << c.name;
    }
  }
}

TEST(SynonymFinderTest, StopWordsStayUnlessAsked) {
  const SynonymDictionary dict =
      test::DictionaryOf({"и", "да", "для", "ради", "кот", "кошка"}, {{0, 1}, {2, 3}, {4, 5}});
  struct Case {
    bool replaceStopWords;
    const char* result;
  } cases[] = {
      {false, "И $кот_4 для кота и $кот_4"},
      {true, "$И_0 $кот_4 $для_2 кота $и_0 $кот_4"},
  };
  for (const Case& c : cases) {
    // Holds a stop word in both cases of letter, another inside the sentence, and «кота», which
    // stays because no word forms are passed.
    std::string text = W("И кот для кота и кот");
    MacroSet macros;
    const SynonymResult result =
        FindSynonyms(dict, text, macros, '$', '&', {.replaceStopWords = c.replaceStopWords, .bare = true});
    EXPECT_EQ(text, W(c.result)) << c.replaceStopWords;
    // Without a table of forms, no match may be counted as one made through a form.
    EXPECT_EQ(result.formReferences, 0);
  }
}

// Word forms from a table: вода and влага decline, жидкость gets no form, раздел is a noun of its own and
// a form of раздеть, стали a form of сталь and of стать, ихи a form of the stop word и.
struct FormsCase {
  // The links point at entries by number, such as 4 to 5 for «раздеть» and «снять». «стали» has
  // the stems of entries 6 and 8, so neither can be chosen, and entry 12 has no links.
  FormsCase()
      : dict(test::DictionaryOf({"вода", "влага", "жидкость", "чистая вода", "раздеть", "снять", "сталь",
                                 "металл", "стать", "начать", "и", "ни", "металла"},
                                {{0, 1}, {0, 2}, {0, 3}, {4, 5}, {6, 7}, {7, 6}, {8, 9}, {10, 11}})) {
    // Each row gives a form and its possible stems. «раздел» lists itself besides «раздеть», which
    // is what keeps it from being replaced as a form of the verb.
    for (const auto& [form, stems] : std::initializer_list<std::pair<const char*, std::vector<std::string>>>{
             {"воды", {W("вода")}},
             {"водой", {W("вода")}},
             {"влаги", {W("влага")}},
             {"влагой", {W("влага")}},
             {"раздел", {W("раздел"), W("раздеть")}},
             {"снял", {W("снять")}},  // раздел → снял, were it taken for раздеть
             {"стали", {W("сталь"), W("стать")}},
             {"начали", {W("начать")}},
             {"металла", {W("металл")}},
             {"и", {W("и")}},
             {"ихи", {W("и")}},
             {"нихи", {W("ни")}},
         }) {
      forms.Add(W(form), stems);
    }
  }
  SynonymDictionary dict;
  test::TableWordForms forms;
};

TEST(SynonymFinderTest, WordFormsMatchOtherFormsAndFormTheSynonyms) {
  FormsCase f;
  struct Case {
    const char* name;
    const char* templ;
    const char* result;
    std::vector<const char*> macros;
    int formReferences;
  } cases[] = {
      {"a form and the dictionary form",
       "Воды, вода и водой",
       "$Воды_0, $вода_0 и $водой_0",
       {"вода_0|||1|||вода&влага&жидкость&чистая вода", "воды_0|||1|||воды&влаги",
        "водой_0|||1|||водой&влагой"},
       2},
      {"one macro for every spelling of a form, and one in capitals",
       "воды ВОДЫ Воды",
       "$воды_0 $воды_0_ПРОПИСНЫЕ $Воды_0",
       {"воды_0|||1|||воды&влаги", "воды_0_прописные|||1|||ВОДЫ&ВЛАГИ"},
       3},
      {"a word that is a stem of its own stays", "раздел", "раздел", {}, 0},
      {"stems that reach two entries", "стали", "стали", {}, 0},
      {"no synonym has a form", "металла", "металла", {}, 0},
      {"references, names and markup stay",
       "$воды воды_1 <b title=\"воды\">воды</b>",
       "$воды воды_1 <b title=\"воды\">$воды_0</b>",
       {"воды_0|||1|||воды&влаги"},
       1},
      {"a form of a stop word stays", "ихи", "ихи", {}, 0},
  };
  for (const Case& c : cases) {
    std::string text = W(c.templ);
    MacroSet macros;
    // For «Воды, вода и водой» the exact «вода» offers all its links, while «воды» offers only
    // «влаги», because the table has no matching form for the other two synonyms.
    const SynonymResult result =
        FindSynonyms(f.dict, text, macros, '$', '&', {.wordForms = &f.forms, .bare = true});
    EXPECT_EQ(text, W(c.result)) << c.name;
    EXPECT_EQ(macros.Lines(), test::Ws(c.macros)) << c.name;
    // Counts references, not macros: «воды ВОДЫ Воды» gives 3 although only two macros are made.
    // An exact match is left out, so «Воды, вода и водой» gives 2.
    EXPECT_EQ(result.formReferences, c.formReferences) << c.name;
  }

  // With stop words, "и" is replaced exactly and "ихи" by its form.
  std::string text = W("и ихи");
  MacroSet macros;
  FindSynonyms(f.dict, text, macros, '$', '&',
               {.replaceStopWords = true, .wordForms = &f.forms, .bare = true});
  // Both references end in 10, the entry they reach, but the names differ by the form found, so
  // each gets a macro with variants in that form.
  EXPECT_EQ(text, W("$и_10 $ихи_10"));
  EXPECT_EQ(macros.Lines(), (std::vector<std::string>{W("и_10|||1|||и&ни"), W("ихи_10|||1|||ихи&нихи")}));

  // A second run changes nothing; each distinct word is looked up once, however often it stands.
  std::string again = W("воды воды воды");
  MacroSet none;
  // The counter is shared by all runs on this table, so it must be cleared before each measured
  // one.
  f.forms.questions = 0;
  FindSynonyms(f.dict, again, none, '$', '&', {.wordForms = &f.forms, .bare = true});
  // Read before the repeat run below, whose own lookups would otherwise be added in.
  const int once = f.forms.questions;
  std::string twice = again;
  EXPECT_EQ(FindSynonyms(f.dict, twice, none, '$', '&', {.wordForms = &f.forms, .bare = true}).references, 0);
  EXPECT_EQ(twice, again);
  f.forms.questions = 0;
  std::string many = W("воды воды воды воды воды воды");
  FindSynonyms(f.dict, many, none, '$', '&', {.wordForms = &f.forms, .bare = true});
  // Six copies of the word must cost as many lookups as three did.
  EXPECT_EQ(f.forms.questions, once);
}

// The stock of words of the classic cases.
constexpr const char* kClassicWords[] = {"кот", "кошка", "кот_0", "кот_1", "а",      "аб", "б",   "0",
                                         "3",   "_",     "пёс_2", "пёс",   "черный", "x",  "x_4", "y"};
// The stock of the word-form cases: a few words and their forms, stop words, homonyms, names and a
// reference.
constexpr const char* kFormWords[] = {
    "вода",   "воды",    "воду",  "влага",  "влаги",  "влагу",   "лиса",   "лисы",  "лису",  "кошка",
    "кошки",  "кошку",   "кот",   "кота",   "и",      "ихи",     "для",    "сталь", "стать", "стали",
    "раздел", "раздеть", "синий", "синего", "черный", "черного", "воды_1", "$воды", "x"};
// The dictionary forms of the stock and their forms.
constexpr const char* kStockLemmas[] = {"вода",  "влага", "лиса",    "кошка", "кот",   "и",
                                        "сталь", "стать", "раздеть", "синий", "черный"};
// Pairs a dictionary form with another form of it. «стали» stands under both «сталь» and «стать»,
// so Morphology gives it two stems.
constexpr std::pair<const char*, const char*> kStockForms[] = {
    {"вода", "воды"},      {"вода", "воду"},    {"влага", "влаги"},   {"влага", "влагу"},
    {"лиса", "лисы"},      {"лиса", "лису"},    {"кошка", "кошки"},   {"кошка", "кошку"},
    {"кот", "кота"},       {"и", "ихи"},        {"сталь", "стали"},   {"стать", "стали"},
    {"раздеть", "раздел"}, {"синий", "синего"}, {"черный", "черного"}};

// Random dictionaries and templates drawn from a small stock of words, so that entries overlap, prefix one
// another, occur in capitals and inside the macro names that earlier entries made. Every third case draws
// single characters instead, punctuation and the prefix among them, which makes entries that match
// across and inside the references just inserted, where "characters" allows it.
class RandomCase {
 public:
  // Single characters are drawn only if the caller allows it and the seed divides by 3. The words
  // are a view, so the array passed in must outlive this object.
  RandomCase(uint64_t seed, std::span<const char* const> words, bool characters)
      : random_(seed), characters_(characters && seed % 3 == 0), words_(words) {}

  // The stems of kStockForms for the words of the stock, now and then one more drawn from the stock, and
  // now and then none.
  test::TableWordForms Morphology() {
    test::TableWordForms forms;
    for (const char* word : words_) {
      const std::string text = W(word);
      // One word in six gets no stems, which covers words unknown to the table. Stock items with
      // other characters, such as «воды_1» and «$воды», never get any.
      if (random_.Below(6) == 0 || !std::all_of(text.begin(), text.end(), IsLetter)) continue;
      std::vector<std::string> stems;
      for (const auto& [lemma, form] : kStockForms) {
        if (std::string_view(form) == word) stems.push_back(W(lemma));
      }
      // A word that is not listed as a form, such as «вода», counts as its own dictionary form.
      if (stems.empty()) stems.push_back(text);
      // One word in five gets a further random stem. It may make the word ambiguous, repeat a stem
      // already there, or lead to no entry.
      if (random_.Below(5) == 0) stems.push_back(W(words_[random_.Below(words_.size())]));
      forms.Add(text, stems);
    }
    return forms;
  }

  SynonymDictionary Dictionary() {
    SynonymDictionary dict;
    // From 1 to 14 entries, never none, since MatchesTheStraightforwardLoop reads entry 0.
    const int count = 1 + static_cast<int>(random_.Below(14));
    for (int i = 0; i < count; ++i) {
      DictionaryEntry word;
      std::string text = Word();
      // Adds a second part in one case of four and each later one in one of three. The length is
      // checked before a part is added, so the last may carry the text past 20 bytes.
      for (uint64_t more = random_.Below(4); more == 0 && text.size() < 20; more = random_.Below(3)) {
        text += Separator() + Word();
      }
      // An entry that begins or ends with a separator tests word boundaries at an edge that is not
      // a letter.
      if (random_.Below(12) == 0) text = Separator() + text;
      if (random_.Below(12) == 0) text += Separator();
      word.SetText(text);
      // Equal texts can be drawn twice, and the loop below needs a position for each of the count
      // entries, so a repeated word must still be added.
      dict.AddWord(word, true);
    }
    // Most entries have links, some dangle, some entries have none.
    for (int i = 0; i < count; ++i) {
      for (uint64_t links = random_.Below(3); links > 0; --links) {
        // The two highest numbers, count and count + 1, belong to no entry yet, so some links
        // dangle. An entry may also link to itself or twice to the same one.
        dict.WordAt(i).AddLink(static_cast<int32_t>(random_.Below(count + 2)));
      }
    }
    return dict;
  }

  // Dictionary() with the stock's dictionary forms appended in random order, each linked to one or two
  // of them, so that many words of the text have an entry to reach and synonyms to form.
  SynonymDictionary FormsDictionary() {
    SynonymDictionary dict = Dictionary();
    std::vector<const char*> lemmas(std::begin(kStockLemmas), std::end(kStockLemmas));
    // Shuffles from the back: the last open place swaps with one at or before it, so each lemma
    // stays in the list exactly once.
    for (size_t i = lemmas.size(); i > 1; --i) std::swap(lemmas[i - 1], lemmas[random_.Below(i)]);
    // Position of the first appended lemma; the links added below start there and lead only to
    // lemmas.
    const int32_t first = dict.Count();
    for (const char* lemma : lemmas) {
      DictionaryEntry word;
      word.SetText(W(lemma));
      dict.AddWord(word, true);
    }
    for (int32_t i = first; i < dict.Count(); ++i) {
      for (uint64_t links = 1 + random_.Below(2); links > 0; --links) {
        // The draw is a position, but a link holds an ID, so the entry is looked up first.
        dict.WordAt(i).AddLink(dict.WordAt(first + static_cast<int32_t>(random_.Below(lemmas.size()))).ID);
      }
    }
    return dict;
  }

  std::string Template(bool markup) {
    std::string text;
    // From 20 to 219 bytes as a lower limit; the last piece added can exceed it.
    const size_t length = 20 + random_.Below(200);
    while (text.size() < length) {
      if (markup && random_.Below(8) == 0) {
        // «<p» and «>» are drawn separately, so templates also hold unclosed tags and stray
        // brackets.
        const char* tags[] = {"<b>", "</b>", "<a href=\"кот\">", "<!-- кот -->", "<script>кот</script>",
                              "<p",  ">"};
        text += W(tags[random_.Below(std::size(tags))]);
      }
      text += Word() + Separator();
    }
    return text;
  }

 private:
  std::string Word() {
    if (characters_) {
      static const char characters[] = "aA._01 ,-$*";
      // The array size includes the closing zero byte, so 1 is taken off to keep it from being
      // drawn: 12 bytes, 11 characters.
      return std::string(1, characters[random_.Below(std::size(characters) - 1)]);
    }
    std::string word = W(words_[random_.Below(words_.size())]);
    // Changing one byte is enough because W has already converted the word to Cp1251, where a
    // letter is a single byte.
    if (random_.Below(5) == 0) word[0] = ToUpperCp1251(word[0]);
    return word;
  }
  std::string Separator() {
    // Half of the time nothing is put in between, so characters run together into longer strings.
    if (characters_) return random_.Below(2) ? Word() : "";
    // The blank is listed three times to make it the most frequent. «$» and « $» turn the next
    // word into something that looks like a reference, and «*» does so for the seeds that use it
    // as prefix.
    static const char* separators[] = {" ", " ", " ", ", ", "-", "'", ".", "$", "\r\n", " $", "*"};
    return separators[random_.Below(std::size(separators))];
  }
  // All methods draw from this one state, so a case depends on the order in which they are called.
  // An added or moved draw changes everything drawn after it for the same seed.
  Random random_;
  bool characters_;
  std::span<const char* const> words_;
};

// FindSynonyms on "templ" asserted to agree with the straightforward loop: the text, the macros and the
// counts. "fast" and "got" are what FindSynonyms gave.
void ExpectTheLoopsResult(const SynonymDictionary& dict, const std::string& templ, const MacroSet& existing,
                          char prefix, const SynonymOptions& options, uint64_t seed, std::string& fast,
                          SynonymResult& got) {
  // Results go out through parameters because a function that uses ASSERT must return void.
  // Callers wrap the call in ASSERT_NO_FATAL_FAILURE, since a failed ASSERT here leaves only this
  // function.
  fast = templ;
  std::string naive = templ;
  MacroSet fastMacros = existing, naiveMacros = existing;
  got = FindSynonyms(dict, fast, fastMacros, prefix, '&', options);
  // The mask is made from the untouched template, and an empty one stands for all text. The loop
  // is given neither bare nor confidence, so callers set bare for the two results to be
  // comparable.
  const SynonymResult want = test::NaiveFindSynonyms(
      dict, naive, naiveMacros, prefix, '&',
      options.scope == SynonymScope::kTextOnly ? MarkupMask(templ) : std::vector<uint8_t>(),
      options.replaceStopWords, options.wordForms);
  ASSERT_EQ(fast, naive) << "seed " << seed;
  ASSERT_EQ(fastMacros.Lines(), naiveMacros.Lines()) << "seed " << seed;
  ASSERT_EQ(got.references, want.references) << "seed " << seed;
  ASSERT_EQ(got.formReferences, want.formReferences) << "seed " << seed;
  ASSERT_EQ(got.macrosAdded, want.macrosAdded) << "seed " << seed;
}

TEST(SynonymFinderTest, MatchesTheStraightforwardLoop) {
  // The choices below hang on the remainders by 2, 3, 5 and 7, so each combination occurs once in
  // 210 seeds.
  for (uint64_t seed = 1; seed <= 4000; ++seed) {
    RandomCase random(seed, kClassicWords, /*characters=*/true);
    const SynonymDictionary dict = random.Dictionary();
    const bool markup = seed % 2 == 0;
    const std::string templ = random.Template(markup);
    const char prefix = seed % 7 == 0 ? '*' : '$';
    MacroSet existing;
    // Occupies the name entry 0 would use, to compare how both implementations treat a macro that
    // is already there.
    if (seed % 5 == 0) existing.AddMacro(MacroNameOf(dict.WordAt(0).Text()) + "_0", "old", 0);

    for (SynonymScope scope : {SynonymScope::kAllText, SynonymScope::kTextOnly}) {
      std::string fast;
      SynonymResult got;
      ASSERT_NO_FATAL_FAILURE(ExpectTheLoopsResult(dict, templ, existing, prefix,
                                                   {.scope = scope, .bare = true}, seed, fast, got));
      ASSERT_EQ(got.formReferences, 0) << "seed " << seed;
      // Template adds tags only on request, and neither words nor separators contain «<», so the
      // scope must make no difference here.
      if (!markup) {
        // Without markup both scopes give the same text.
        std::string other = templ;
        MacroSet otherMacros = existing;
        FindSynonyms(
            dict, other, otherMacros, prefix, '&',
            {.scope = scope == SynonymScope::kAllText ? SynonymScope::kTextOnly : SynonymScope::kAllText,
             .bare = true});
        ASSERT_EQ(other, fast) << "seed " << seed;
      }
    }
  }
}

// The same with word forms from a random table, and with stop words replaced or not.
TEST(SynonymFinderTest, WordFormsMatchTheStraightforwardLoop) {
  // Summed over all seeds and both scopes. If the random cases stopped reaching word forms, both
  // implementations would still agree, and only this total would show it.
  int formReferences = 0;
  for (uint64_t seed = 1; seed <= 3000; ++seed) {
    RandomCase random(seed, kFormWords, /*characters=*/false);
    const SynonymDictionary dict = random.FormsDictionary();
    const std::string templ = random.Template(seed % 2 == 0);
    test::TableWordForms forms = random.Morphology();
    // One seed in four replaces stop words: seed 5 does, while seed 28 does not but uses '*' as
    // its prefix.
    const bool replaceStopWords = seed % 4 == 1;
    const char prefix = seed % 7 == 0 ? '*' : '$';
    for (SynonymScope scope : {SynonymScope::kAllText, SynonymScope::kTextOnly}) {
      std::string fast;
      SynonymResult got;
      ASSERT_NO_FATAL_FAILURE(ExpectTheLoopsResult(
          dict, templ, {}, prefix,
          {.scope = scope, .replaceStopWords = replaceStopWords, .wordForms = &forms, .bare = true}, seed,
          fast, got));
      formReferences += got.formReferences;
    }
  }
  EXPECT_GT(formReferences, 1000);  // the cases do reach the word forms
}

}  // namespace
}  // namespace tavrelo
