/*
 * Compares two texts and puts the result into words, for texts in memory or in files. The file
 * version reads both, refuses an empty one, and passes them on to the version for texts.
 */
#include "commands/Compare.h"

#include "base/Errors.h"
#include "commands/CheckerStems.h"
#include "commands/ProjectFiles.h"
#include "dictionary/WordForms.h"

namespace tavrelo {

ComparisonOutcome CompareTwoTexts(std::string_view first, std::string_view second,
                                  const ShingleMeasure& measure, const CheckerProfile& checker,
                                  Diagnostics& diagnostics,
                                  const std::function<void(std::string_view status)>& progress) {
  ComparisonOutcome outcome;
  // StemmerFor may change the profile it is given, so it works on a copy, and the reader below
  // must be built from that copy after the call.
  CheckerProfile profile = checker;
  const WordStemmer stemmer =
      StemmerFor(profile, std::filesystem::path(kInstalledHunspellFolder), diagnostics);
  outcome.comparison = CompareTexts(first, second, measure, CheckerReader(profile, stemmer), progress);
  outcome.resultText =
      outcome.comparison ? ComparisonResultText(*outcome.comparison) : std::string(kEmptyTextMessage);
  // Without a comparison the novelty text stays empty, and resultText carries the reason.
  if (outcome.comparison) outcome.noveltyText = ComparisonNoveltyText(*outcome.comparison);
  return outcome;
}

ComparisonOutcome CompareTextFiles(const std::filesystem::path& first, const std::filesystem::path& second,
                                   const ShingleMeasure& measure, const CheckerProfile& checker, Files& files,
                                   Diagnostics& diagnostics) {
  auto text = [&](const std::filesystem::path& file) {
    std::string joined = JoinLines(ReadText(files, file, diagnostics).lines);
    // The joined text ends in CR LF, which is cut off: "a", "b" give "a\r\nb". A file of one empty
    // line thus becomes empty and is refused below.
    if (joined.size() >= 2) joined.resize(joined.size() - 2);
    return joined;
  };
  const std::string a = text(first);
  const std::string b = text(second);
  // Said as what it is: a text of any length compares, an empty one gives nothing to compare.
  for (const auto& [file, content] : {std::pair{&first, &a}, std::pair{&second, &b}}) {
    // Both files are read by now; when both are empty, the error names the first.
    if (content->empty()) throw Error("Сравнивать нечего: файл «" + files.Name(*file) + "» пуст");
  }
  return CompareTwoTexts(a, b, measure, checker, diagnostics);
}

}  // namespace tavrelo
