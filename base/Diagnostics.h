#pragma once

// What a command has to tell besides its result, short of failing: the errors it went past, the warnings
// worth a look and the notes, in one list in the order they were said. A function with such news reports it
// into the list its caller gives (as LevelDB's log::Reader reports to its Reporter) instead of returning
// strings; the command line prints the list, the window shows it.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tavrelo {

enum class Severity { kError, kWarning, kNote };

struct Diagnostic {
  Severity severity = Severity::kWarning;
  std::string message = {};  // UTF-8, for the user
  // Where to look, for a message that does not say it itself (the template check's findings): the file as
  // messages name it, and the line and the column, from 1 (0 for the whole file or the whole line). Empty
  // when the message names its place in words, or has none.
  std::string file = {};
  size_t line = 0, column = 0;

  bool operator==(const Diagnostic&) const = default;
};

class Diagnostics {
 public:
  // An empty message says nothing and is left out.
  void Report(Diagnostic diagnostic);
  void Error(std::string message) { Report({.severity = Severity::kError, .message = std::move(message)}); }
  void Warning(std::string message) {
    Report({.severity = Severity::kWarning, .message = std::move(message)});
  }
  void Note(std::string message) { Report({.severity = Severity::kNote, .message = std::move(message)}); }
  // The same, unless the list holds the same news already (a file that several macros name).
  void ReportOnce(Diagnostic diagnostic);
  void Append(const Diagnostics& more);
  // Takes the first diagnostic of "severity" out of the list; nullopt when there is none.
  std::optional<Diagnostic> TakeFirst(Severity severity);

  bool empty() const { return list_.empty(); }
  size_t size() const { return list_.size(); }
  const Diagnostic& operator[](size_t i) const { return list_[i]; }
  std::vector<Diagnostic>::const_iterator begin() const { return list_.begin(); }
  std::vector<Diagnostic>::const_iterator end() const { return list_.end(); }
  size_t Count(Severity severity) const;
  // The messages of one severity, in order.
  std::vector<std::string> Messages(Severity severity) const;

  bool operator==(const Diagnostics&) const = default;

 private:
  std::vector<Diagnostic> list_;
};

// The diagnostic as one sentence (UTF-8): its place, when it has one, in words before the message
// ("«m.tag», строка 2: …").
std::string DiagnosticText(const Diagnostic& diagnostic);

}  // namespace tavrelo
