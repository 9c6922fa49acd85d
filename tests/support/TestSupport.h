#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Diagnostics.h"

namespace tavrelo::test {

// The diagnostics of a call whose news a test does not look at: Ignored() where a Diagnostics& is asked
// for, alive to the end of the statement.
class Ignored {
 public:
  operator Diagnostics&() { return diagnostics_; }

 private:
  Diagnostics diagnostics_;
};

// Windows-1251 bytes of a UTF-8 literal, so that tests can be written in readable Russian.
std::string W(std::string_view utf8);
// W of each.
std::vector<std::string> Ws(const std::vector<const char*>& utf8);

// A fresh program folder under the system's temporary folder, removed with everything in it at the end.
class TempHome {
 public:
  TempHome();
  ~TempHome();
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  // Writes raw bytes to a file of the folder (folders are created) and returns its path.
  std::filesystem::path Write(std::string_view name, std::string_view bytes) const;
  // The raw bytes of a file of the folder.
  std::string Read(std::string_view name) const;
  // The names in a folder of the folder (the folder itself by default), sorted; none for a missing one.
  std::vector<std::string> Names(std::string_view folder = {}) const;

 private:
  std::filesystem::path path_;
};

}  // namespace tavrelo::test
