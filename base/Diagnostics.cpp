#include "base/Diagnostics.h"

#include <algorithm>

#include "base/TextPlaces.h"

namespace tavrelo {

void Diagnostics::Report(Diagnostic diagnostic) {
  if (!diagnostic.message.empty()) list_.push_back(std::move(diagnostic));
}

void Diagnostics::ReportOnce(Diagnostic diagnostic) {
  if (std::find(list_.begin(), list_.end(), diagnostic) == list_.end()) Report(std::move(diagnostic));
}

void Diagnostics::Append(const Diagnostics& more) {
  list_.insert(list_.end(), more.list_.begin(), more.list_.end());
}

std::optional<Diagnostic> Diagnostics::TakeFirst(Severity severity) {
  const auto found = std::find_if(list_.begin(), list_.end(),
                                  [severity](const Diagnostic& d) { return d.severity == severity; });
  if (found == list_.end()) return std::nullopt;
  Diagnostic taken = std::move(*found);
  list_.erase(found);
  return taken;
}

size_t Diagnostics::Count(Severity severity) const {
  return static_cast<size_t>(std::count_if(
      list_.begin(), list_.end(), [severity](const Diagnostic& d) { return d.severity == severity; }));
}

std::vector<std::string> Diagnostics::Messages(Severity severity) const {
  std::vector<std::string> messages;
  for (const Diagnostic& d : list_) {
    if (d.severity == severity) messages.push_back(d.message);
  }
  return messages;
}

std::string DiagnosticText(const Diagnostic& d) {
  if (d.file.empty()) return d.message;
  std::string place = "«" + d.file + "»";
  if (d.line > 0 && d.column > 0) {
    place += ", " + PlaceText({d.line, d.column});
  } else if (d.line > 0) {
    place += ", строка " + std::to_string(d.line);
  }
  return place + ": " + d.message;
}

}  // namespace tavrelo
