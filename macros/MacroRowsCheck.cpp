#include "macros/MacroRowsCheck.h"

namespace tavrelo {

namespace {

constexpr const char* kWrongMacroFile =
    "Программой был загружен неверный файл с макросами. Либо Вы пытаетесь открыть простой текстовый файл "
    "вместо файла с вариантами. Либо в прошлый раз Вы в файл с макросами сохранили что-то еще, возможно "
    "текст "
    "и сейчас программа пыталась открыть его.";

}  // namespace

WrongMacroFileError::WrongMacroFileError() : Error(kWrongMacroFile) {}

WrongMacroFileError::WrongMacroFileError(const std::filesystem::path& file)
    : Error(std::string(kWrongMacroFile) + " (файл «" + DisplayName(file) +
            "», строка 1: в ней нет имени макроса)") {}

std::vector<Macro> CheckMacroRows(MacroSet& macros, Settings& config) {
  std::vector<Macro> rows;
  if (macros.Count() == 0) return rows;
  if (macros.ReadMacro(0).Name.empty()) {
    macros.ClearMacros();
    config.MacroPath.clear();
    throw WrongMacroFileError();
  }
  rows.reserve(macros.Count());
  for (int i = 0; i < macros.Count(); ++i) rows.push_back(macros.ReadMacro(i));
  return rows;
}

}  // namespace tavrelo
