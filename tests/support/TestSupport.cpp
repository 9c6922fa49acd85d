/*
 * Gives tests Windows-1251 strings and a temporary folder whose lifetime follows its object. Files
 * are written and read in binary mode, so bytes such as \r\n pass unchanged.
 */
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "base/Cp1251.h"

namespace tavrelo::test {

std::string W(std::string_view utf8) {
  return FromUtf8(utf8);
}

std::vector<std::string> Ws(const std::vector<const char*>& utf8) {
  std::vector<std::string> texts;
  for (const char* text : utf8) texts.push_back(W(text));
  return texts;
}

TempHome::TempHome() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tavrelo-test-XXXXXX").string();
  // mkdtemp replaces the X's inside the buffer, so path_ can be set only after it succeeds.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempHome::~TempHome() {
  // The error_code overload reports a failed removal without throwing, which matters in a
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempHome::Write(std::string_view name, std::string_view bytes) const {
  auto file = path_ / name;
  // Creates the parents first, since opening a stream does not create folders.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

std::string TempHome::Read(std::string_view name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> TempHome::Names(std::string_view folder) const {
  std::vector<std::string> names;
  std::error_code ec;
  // An error, such as a missing folder, ends the loop and leaves the names collected so far.
  for (std::filesystem::directory_iterator it(path_ / folder, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  // Directory iteration has no specified order, so sorting makes results comparable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tavrelo::test
