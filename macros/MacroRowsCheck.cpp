/*
 * Parses a macro set before use: an empty set passes with no rows, and a nameless first line is
 * refused with a fixed message, to which one constructor adds file and line.
 */
#include "macros/MacroRowsCheck.h"

namespace tavrelo {
namespace {

constexpr std::string_view kWrongMacroFileText =
    "Программой был загружен неверный файл с макросами. Либо Вы пытаетесь открыть простой текстовый "
    "файл вместо файла с вариантами. Либо в прошлый раз Вы в файл с макросами сохранили что-то еще, "
    "возможно текст и сейчас программа пыталась открыть его.";

}  // namespace

WrongMacroFileError::WrongMacroFileError() : Error(std::string(kWrongMacroFileText)) {}

WrongMacroFileError::WrongMacroFileError(const std::filesystem::path& file, size_t line)
    : Error(std::string(kWrongMacroFileText) + "\n\nФайл «" + DisplayName(file) + "», строка " +
            std::to_string(line) + ".") {}

std::vector<Macro> CheckMacroRows(const MacroSet& macros) {
  std::vector<Macro> rows;
  if (macros.Count() == 0) return rows;
  if (macros.ReadMacro(0).Name.empty()) throw WrongMacroFileError();
  rows.reserve(macros.Count());
  // A later line without a name still gives a row, so rows and set lines share their indexes.
  for (int i = 0; i < macros.Count(); ++i) rows.push_back(macros.ReadMacro(i));
  return rows;
}

}  // namespace tavrelo
