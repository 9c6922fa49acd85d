#include "base/TextFile.h"
#include "cli/Commands.h"
#include "similarity/TextComparison.h"

namespace tavrelo::cli {

void AddCompareOptions(CLI::App& command, CompareOptions& o) {
  command.add_option("FILE1", o.first, "Первый текст (HTML или простой текст; Windows-1251 или UTF-8)")
      ->required()
      ->type_name("ФАЙЛ");
  command.add_option("FILE2", o.second, "Второй текст")->required()->type_name("ФАЙЛ");
  CLI::Option* on = command.add_flag_callback(
      "--lemmatize", [&o] { o.lemmatize = true; }, "Эмулировать лемматизацию (по умолчанию)");
  CLI::Option* off = command.add_flag_callback(
      "--no-lemmatize", [&o] { o.lemmatize = false; }, "Не эмулировать лемматизацию");
  on->excludes(off);
  // Measured as a run measures its copies unless asked otherwise.
  CLI::Option* drop = command.add_flag_callback(
      "--stop-words", [&o] { o.stopWords = true; },
      "Отбрасывать стоп-слова, как при размножении (по умолчанию)");
  CLI::Option* keep = command.add_flag_callback(
      "--keep-stop-words", [&o] { o.stopWords = false; }, "Не отбрасывать стоп-слова");
  drop->excludes(keep);
}

int RunCompare(const CompareOptions& o, std::ostream& out, std::ostream& err) {
  // A text is compared as its lines joined with CR LF, as the comparison page holds it.
  auto text = [&err](const std::string& path) {
    std::string joined = JoinLines(ReadTextFileWarning(path, err).lines);
    if (joined.size() >= 2) joined.resize(joined.size() - 2);
    return joined;
  };
  const std::string first = text(o.first);
  const std::string second = text(o.second);
  const std::optional<TextComparison> comparison = CompareTexts(first, second, o.lemmatize, o.stopWords);
  if (!comparison) {
    out << kEmptyTextMessage << "\n";
    return 1;
  }
  out << ComparisonResultText(*comparison) << "\n";
  return 0;
}

}  // namespace tavrelo::cli
