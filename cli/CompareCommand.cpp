/*
 * Compares two texts by their shingles and prints what came out. AddOptions binds the command line
 * to the fields of options_, so this object has to outlive the parse. Run comes after parsing: it
 * turns those fields into a measure and a checker profile, passes both to CompareTextFiles and
 * prints the texts it returns.
 */
#include "cli/CompareCommand.h"

#include <CLI/CLI.hpp>

#include <optional>

#include "cli/CommandSupport.h"
#include "commands/Compare.h"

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
  // Without this, a command line with both flags would be accepted and one callback would silently
  // overwrite the other.
  on->excludes(off);
  // Measured as a run measures its copies unless asked otherwise.
  CLI::Option* drop = command.add_flag_callback(
      "--stop-words", [this] { options_.stopWords = true; },
      "Отбрасывать стоп-слова, как при размножении (по умолчанию)");
  CLI::Option* keep = command.add_flag_callback(
      "--keep-stop-words", [this] { options_.stopWords = false; }, "Не отбрасывать стоп-слова");
  drop->excludes(keep);
  AddShingleWordsOption(command, options_.shingleWords, false);
  AddCheckerOptions(command, options_.checker, false);
}

int CompareCommand::Run(const Console& console) {
  ConsoleFiles files(console);
  // shingleWords stays empty unless its option is given, and only then is kDefaultShingleWords
  // used.
  const ShingleMeasure measure{.words = options_.shingleWords.value_or(kDefaultShingleWords),
                               .lemmatize = options_.lemmatize,
                               .dropStopWords = options_.stopWords};
  // Starts from the defaults; ApplyTo lays the parsed changes over them, so it has to come before
  // the comparison.
  CheckerProfile checker;
  options_.checker.ApplyTo(checker);
  const ComparisonOutcome outcome =
      CompareTextFiles(options_.first, options_.second, measure, checker, files, console.diagnostics);
  console.out << outcome.resultText << "\n";
  if (!outcome.noveltyText.empty()) console.out << outcome.noveltyText << "\n";
  // A missing comparison is not thrown as an error: resultText is already printed, and the exit
  // code tells a script.
  return outcome.comparison ? 0 : 1;
}

}  // namespace tavrelo::cli
