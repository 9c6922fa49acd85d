#include "cli/CommandSupport.h"

#include <CLI/CLI.hpp>

#include <system_error>

#include "macros/MacroFile.h"
#include "macros/MacroRowsCheck.h"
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

Settings ProfileSettings(const std::filesystem::path& home) {
  Settings config;
  LoadProfile(home, config);
  return config;
}

MacroSet ReadMacros(const std::string& path, Settings& config, TextEncoding& encoding, std::ostream& err) {
  MacroSet macros;
  encoding = TextEncoding::kCp1251;
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return macros;
  encoding = LoadCheckedMacros(path, macros, config, err).encoding;
  return macros;
}

TextFileContent ReadTextFileWarning(const std::filesystem::path& path, std::ostream& err) {
  TextFileContent content = ReadTextFile(path);
  PrintWarning(err, content.read.warning);
  return content;
}

TextRead LoadCheckedMacros(const std::filesystem::path& path, MacroSet& macros, Settings& config,
                           std::ostream& err) {
  const TextRead read = LoadMacroFile(path, macros, config);
  PrintWarning(err, read.warning);
  CheckMacroRows(macros, config);
  return read;
}

}  // namespace tavrelo::cli
