/*
 * Gives the commands their common option definitions, their access to files and streams, and the
 * printing of diagnostics. The Add functions bind options to variables of the caller, which the
 * parse fills later, so those variables must live until then. ConsoleFiles sends "-" to the
 * console's streams and any other path to Files; MessageStream then keeps a command's messages out
 * of an output that goes to standard output. The mark that standard input was read lives in
 * Console, so it holds across every ConsoleFiles made on the same one.
 */
#include "cli/CommandSupport.h"

#include <CLI/CLI.hpp>

#include <map>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <system_error>

#include "base/Errors.h"
#include "commands/ProjectToRun.h"

namespace tavrelo::cli {

void AddHomeOption(CLI::App& command, std::filesystem::path& home) {
  command
      .add_option("--home", home,
                  "Папка программы; по умолчанию TAVRELO_HOME, папка tavrelo-cli или ~/.local/share/tavrelo")
      ->type_name("ПАПКА");
}

CLI::Validator InRange(const IntegerRange& range) {
  // Read as a 64-bit number, so that 99999999999 is a value out of range rather than one not understood.
  return CLI::Range(int64_t{range.min}, int64_t{range.max});
}

CLI::Validator InRange(int32_t min, int32_t max) {
  return InRange(IntegerRange{min, max});
}

std::string RangeText(const IntegerRange& range) {
  return "от " + std::to_string(range.min) + " до " + std::to_string(range.max);
}

// "words" stays empty when the option is not given, which lets the caller tell a chosen 10 from
// the default. fromProfile changes only the help text.
void AddShingleWordsOption(CLI::App& command, std::optional<int32_t>& words, bool fromProfile) {
  command
      .add_option(
          "--shingle-words", words,
          std::string("Слов в шингле, 3-10 (по умолчанию ") + (fromProfile ? "из profile.txt или " : "") +
              "10); короче шингл - строже сравнение, как у проверок уникальности с шинглами из 3-8 слов")
      ->check(InRange(kShingleWordsRange))
      ->type_name("K");
}

// Each callback runs during the parse, and only for an option that was given, so a field of
// "changes" that no option names keeps its value. "changes" is captured by reference and must
// outlive the parse.
void AddCheckerOptions(CLI::App& command, CheckerChanges& changes, bool fromProfile) {
  const std::string from = fromProfile ? "из profile.txt или " : "";
  command
      .add_option_function<int32_t>(
          "--novelty-words", [&changes](int32_t words) { changes.words = words; },
          "Слов в шинглах нового текста, 3-10 (по умолчанию " + from +
              "4): так считают проверки уникальности")
      ->check(InRange(kShingleWordsRange))
      ->type_name("K");
  // The lambdas copy these maps, because the maps are gone when the function returns and the parse
  // comes later. The IsMember check runs before the callback and lists the same names as the map,
  // so at() finds its key; a new name must be added to both.
  const std::map<std::string, CheckerStopWords> stopWords = {{"function", CheckerStopWords::kFunctionWords},
                                                             {"classic", CheckerStopWords::kClassic}};
  command
      .add_option_function<std::string>(
          "--novelty-stop-words",
          [&changes, stopWords](const std::string& name) { changes.stopWords = stopWords.at(name); },
          "Какие слова не считать в новом тексте: function - все служебные слова (по умолчанию " + from +
              "так), classic - 14 стоп-слов размножения")
      ->check(CLI::IsMember({"function", "classic"}))
      ->type_name("СПИСОК");
  const std::map<std::string, CheckerForms> forms = {{"cut", CheckerForms::kEmulated},
                                                     {"written", CheckerForms::kAsWritten},
                                                     {"hunspell", CheckerForms::kStems}};
  command
      .add_option_function<std::string>(
          "--novelty-forms", [&changes, forms](const std::string& name) { changes.forms = forms.at(name); },
          "Как сравнивать слова в новом тексте: cut - усеченные основы (по умолчанию " + from +
              "так), written - как написаны, hunspell - начальные формы по словарю Hunspell")
      ->check(CLI::IsMember({"cut", "written", "hunspell"}))
      ->type_name("ФОРМЫ");
}

// Compares the whole path: "./-" is an ordinary file with that name.
bool IsStandardStream(const std::filesystem::path& path) {
  return path == "-";
}

std::string ConsoleFiles::Read(const std::filesystem::path& file) {
  if (!IsStandardStream(file)) return Files::Read(file);
  if (console_.inTaken) throw Error("Стандартный ввод («-») можно указать только для одного файла");
  // Set before the read, so an attempt that fails also uses up the input.
  console_.inTaken = true;
  std::string bytes{std::istreambuf_iterator<char>(console_.in), std::istreambuf_iterator<char>()};
  if (console_.in.bad()) throw IoError("Не удалось прочитать стандартный ввод");
  return bytes;
}

void ConsoleFiles::Write(const std::filesystem::path& file, std::string_view bytes) {
  if (IsStandardStream(file)) return WriteOut(bytes);
  // A name such as /dev/stdout is written to the descriptor at once: what was printed before goes first.
  console_.out.flush();
  Files::Write(file, bytes);
}

void ConsoleFiles::WriteTogether(const std::filesystem::path& journalFolder,
                                 std::vector<FileChange> changes) {
  for (FileChange& change : changes) {
    // The callback is stored in the list itself, as "change" is a reference, and the list is then
    // handed on whole. The callback holds "this", so it must not be called after this object is
    // gone.
    if (IsStandardStream(change.path))
      change.writeDirectly = [this](std::string_view bytes) { WriteOut(bytes); };
  }
  console_.out.flush();
  Files::WriteTogether(journalFolder, std::move(changes));
}

void ConsoleFiles::WriteOut(std::string_view bytes) {
  // Cleared so that a cause left by an earlier call is not reported for this write. A failure that
  // sets no errno gives the message without a cause.
  errno = 0;
  console_.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Without the flush, bytes could wait in the buffer and a full disk would show only after the
  // command had reported success.
  console_.out.flush();
  if (!console_.out) {
    // Saved first, since building the message may itself change errno.
    const int cause = errno;
    throw IoError("Не удалось записать в стандартный вывод" +
                  (cause != 0 ? ": " + ErrorCause(cause) : std::string()));
  }
}

// "-" exists even after the input was taken; it is Read that refuses the second use.
bool ConsoleFiles::Exists(const std::filesystem::path& file) const {
  return IsStandardStream(file) || Files::Exists(file);
}

std::string ConsoleFiles::Name(const std::filesystem::path& file) const {
  return IsStandardStream(file) ? "стандартный ввод" : Files::Name(file);
}

// For example, {"a.txt", "-"} gives standard error, {"a.txt", "b.txt"} standard output, and {"-",
// "-"} throws. Calling it before the work starts refuses such a command line before anything is
// written.
std::ostream& MessageStream(const Console& console, std::initializer_list<std::string_view> outputs) {
  const auto toStandard = std::count_if(outputs.begin(), outputs.end(),
                                        [](std::string_view output) { return IsStandardStream(output); });
  if (toStandard > 1) throw Error("Стандартный вывод («-») можно указать только для одного файла");
  return toStandard == 1 ? console.err : console.out;
}

void PrintDiagnostics(std::ostream& err, const Diagnostics& diagnostics) {
  for (const Diagnostic& d : diagnostics) {
    if (d.file.empty()) {
      err << (d.severity == Severity::kError     ? "Ошибка: "
              : d.severity == Severity::kWarning ? "Предупреждение: "
                                                 : "Замечание: ");
    } else {
      err << d.file;
      if (d.line > 0) err << ":" << d.line;
      if (d.column > 0) err << ":" << d.column;
      err << (d.severity == Severity::kError     ? ": ошибка: "
              : d.severity == Severity::kWarning ? ": предупреждение: "
                                                 : ": замечание: ");
    }
    err << d.message << "\n";
  }
}

}  // namespace tavrelo::cli
