/*
 * Answers word-form queries from an in-memory table, lowercasing both stored forms and queried
 * words so that case does not matter.
 */
#include "tests/support/TableWordForms.h"

#include "base/Cp1251.h"

namespace tavrelo::test {

void TableWordForms::Add(std::string_view form, std::vector<std::string> stems) {
  // Adding a form again, in any case, replaces its stems.
  stems_[LowerCase(form)] = std::move(stems);
}

std::vector<std::string> TableWordForms::Stems(std::string_view word) {
  ++questions;
  const auto found = stems_.find(LowerCase(word));
  return found == stems_.end() ? std::vector<std::string>() : found->second;
}

bool TableWordForms::Knows(std::string_view word) {
  ++questions;
  return stems_.contains(LowerCase(word));
}

}  // namespace tavrelo::test
