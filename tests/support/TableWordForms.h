#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/WordForms.h"

namespace tavrelo::test {

// Word forms from a table, for tests that need no Hunspell dictionary: a form is known when the table has
// it (in any case), and its stems are the ones given. Counts the questions asked.
class TableWordForms : public WordForms {
 public:
  // "form" and "stems" are Windows-1251.
  void Add(std::string_view form, std::vector<std::string> stems);

  std::vector<std::string> Stems(std::string_view word) override;
  bool Knows(std::string_view word) override;

  int questions = 0;

 private:
  std::map<std::string, std::vector<std::string>, std::less<>> stems_;
};

}  // namespace tavrelo::test
