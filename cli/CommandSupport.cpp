#include "cli/CommandSupport.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iterator>
#include <system_error>

#include "base/Errors.h"
#include "base/FileReplace.h"
#include "macros/MacroFile.h"
#include "project/Profile.h"

namespace tavrelo::cli {

void AddHomeOption(CLI::App& command, std::filesystem::path& home) {
  command
      .add_option("--home", home,
                  "Папка программы; по умолчанию TAVRELO_HOME, папка tavrelo-cli или ~/.local/share/tavrelo")
      ->type_name("ПАПКА");
}

void AddShingleWordsOption(CLI::App& command, std::optional<int32_t>& words, bool fromProfile) {
  command
      .add_option(
          "--shingle-words", words,
          std::string("Слов в шингле, 3-10 (по умолчанию ") + (fromProfile ? "из profile.txt или " : "") +
              "10); короче шингл - строже сравнение, как у проверок уникальности с шинглами из 3-8 слов")
      ->check(CLI::Range(kMinShingleWords, kMaxShingleWords))
      ->type_name("K");
}

Preferences ProfilePreferences(const std::filesystem::path& home) {
  Profile profile;
  LoadProfile(home, profile);
  return profile.preferences;
}

bool IsStandardStream(const std::filesystem::path& path) {
  return path == "-";
}

std::string InputName(const std::filesystem::path& path) {
  return IsStandardStream(path) ? "стандартный ввод" : DisplayName(path);
}

std::string ReadInput(const Console& console, const std::filesystem::path& path) {
  if (!IsStandardStream(path)) return ReadFileBytes(path);
  if (console.inTaken) throw Error("Стандартный ввод («-») можно указать только для одного файла");
  console.inTaken = true;
  std::string bytes{std::istreambuf_iterator<char>(console.in), std::istreambuf_iterator<char>()};
  if (console.in.bad()) throw IoError("Не удалось прочитать стандартный ввод");
  return bytes;
}

TextFileContent ReadTextInput(const Console& console, const std::filesystem::path& path) {
  Diagnostics diagnostics;
  TextFileContent content = DecodeTextFile(ReadInput(console, path), InputName(path), diagnostics);
  PrintDiagnostics(console.err, diagnostics);
  return content;
}

TextEncoding LoadCheckedMacros(const Console& console, const std::filesystem::path& path, MacroSet& macros) {
  TextFileContent content = ReadTextInput(console, path);
  LoadMacroLines(std::move(content.lines), InputName(path), macros);
  return content.encoding;
}

MacroSet ReadMacros(const Console& console, const std::string& path, TextEncoding& encoding) {
  MacroSet macros;
  encoding = TextEncoding::kCp1251;
  std::error_code ec;
  if (path.empty() || (!IsStandardStream(path) && !std::filesystem::exists(path, ec))) return macros;
  encoding = LoadCheckedMacros(console, path, macros);
  return macros;
}

void WriteOutput(const Console& console, const std::filesystem::path& path, std::string_view bytes) {
  if (IsStandardStream(path)) {
    console.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  } else {
    // A name such as /dev/stdout is written to the descriptor at once: what was printed before goes first.
    console.out.flush();
    WriteOutputFile(path, bytes);
  }
}

void WriteTextOutput(const Console& console, const std::filesystem::path& path, const Lines& lines,
                     TextEncoding encoding) {
  WriteOutput(console, path, EncodeText(JoinLines(lines), encoding));
}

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
