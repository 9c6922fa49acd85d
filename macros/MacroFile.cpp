#include "macros/MacroFile.h"

#include <cctype>

#include "base/Cp1251.h"
#include "base/TextFile.h"
#include "macros/MacroRowsCheck.h"

namespace tavrelo {
namespace {

constexpr size_t kQuotedLineLimit = 60;

// "«the line»", cut where it runs long, for a message (UTF-8).
std::string Quoted(std::string_view line) {
  const bool cut = line.size() > kQuotedLineLimit;
  return "«" + ToUtf8(line.substr(0, kQuotedLineLimit)) + (cut ? "…»" : "»");
}

// The macro lines of a file: every line that is not empty must be one, with an integer order field.
std::vector<std::string> MacroLinesOf(const std::filesystem::path& file, Lines lines) {
  std::vector<std::string> macros;
  macros.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string& line = lines[i];
    if (line.empty()) continue;  // a blank line holds no macro, and nothing is lost without it
    // Not even the first line is a macro: most likely a text chosen by mistake.
    if (macros.empty() && StoredName(line).empty()) throw WrongMacroFileError(file, i + 1);
    const size_t orderStart = line.find(kMacroFieldSeparator) + kMacroFieldSeparator.size();
    const size_t orderEnd = line.find(kMacroFieldSeparator, orderStart);
    bool macro = !StoredName(line).empty() && orderEnd != std::string::npos;
    try {
      if (macro) ParseOrderField(std::string_view(line).substr(orderStart, orderEnd - orderStart));
    } catch (const ConversionError&) {
      macro = false;
    }
    if (!macro) {
      throw BadMacroLineError(
          file, i + 1,
          "не строка макроса " + Quoted(line) + " (нужно «имя|||порядок|||варианты», порядок — целое число)");
    }
    macros.push_back(std::move(line));
  }
  return macros;
}

}  // namespace

BadMacroLineError::BadMacroLineError(const std::filesystem::path& file, size_t line, const std::string& why)
    : Error("Файл «" + DisplayName(file) + "», строка " + std::to_string(line) + ": " + why +
            ". Файл не загружен, набор макросов не изменился."),
      line_(line) {}

bool IsMacroFileName(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".tag";
}

void LoadMacroLines(Lines lines, const std::filesystem::path& name, MacroSet& macros) {
  macros.SetLines(MacroLinesOf(name, std::move(lines)));
}

void SaveMacroFile(const std::filesystem::path& file, const MacroSet& macros, TextEncoding encoding,
                   LineEnd lineEnd) {
  WriteTextFile(file, macros.Lines(), encoding, lineEnd);
}

}  // namespace tavrelo
