#include "cli/CompareCommand.h"

#include <CLI/CLI.hpp>

#include <optional>

#include "base/TextFile.h"
#include "cli/CommandSupport.h"
#include "similarity/TextComparison.h"

namespace tavrelo::cli {

void CompareCommand::AddOptions(CLI::App& command) {
  command
      .add_option("FILE1", options_.first,
                  "Первый текст (HTML или простой текст; Windows-1251 или UTF-8; «-» - стандартный ввод)")
      ->required()
      ->type_name("ФАЙЛ");
  command.add_option("FILE2", options_.second, "Второй текст")->required()->type_name("ФАЙЛ");
  CLI::Option* on = command.add_flag_callback(
      "--lemmatize", [this] { options_.lemmatize = true; }, "Эмулировать лемматизацию (по умолчанию)");
  CLI::Option* off = command.add_flag_callback(
      "--no-lemmatize", [this] { options_.lemmatize = false; }, "Не эмулировать лемматизацию");
  on->excludes(off);
  // Measured as a run measures its copies unless asked otherwise.
  CLI::Option* drop = command.add_flag_callback(
      "--stop-words", [this] { options_.stopWords = true; },
      "Отбрасывать стоп-слова, как при размножении (по умолчанию)");
  CLI::Option* keep = command.add_flag_callback(
      "--keep-stop-words", [this] { options_.stopWords = false; }, "Не отбрасывать стоп-слова");
  drop->excludes(keep);
  AddShingleWordsOption(command, options_.shingleWords, false);
}

int CompareCommand::Run(const Console& console) {
  // A text is compared as its lines joined with CR LF, as the comparison page holds it.
  auto text = [&console](const std::string& path) {
    std::string joined = JoinLines(ReadTextInput(console, path).lines);
    if (joined.size() >= 2) joined.resize(joined.size() - 2);
    return joined;
  };
  const std::string first = text(options_.first);
  const std::string second = text(options_.second);
  const ShingleMeasure measure{.words = options_.shingleWords.value_or(kDefaultShingleWords),
                               .lemmatize = options_.lemmatize,
                               .dropStopWords = options_.stopWords};
  const std::optional<TextComparison> comparison = CompareTexts(first, second, measure);
  if (!comparison) {
    console.out << kEmptyTextMessage << "\n";
    return 1;
  }
  console.out << ComparisonResultText(*comparison) << "\n";
  return 0;
}

}  // namespace tavrelo::cli
