#pragma once

// Russian counts: "1 ошибка", "2 ошибки", "5 ошибок", "78 125", "33,3".

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace tavrelo {

// The form of a noun for the count n: "one" for 1, 21, 101…, "few" for 2–4, 22–24…, "many" for the rest
// (11–14 included).
inline const char* PluralForm(int64_t n, const char* one, const char* few, const char* many) {
  const int64_t lastTwo = (n < 0 ? -n : n) % 100, last = lastTwo % 10;
  if (lastTwo >= 11 && lastTwo <= 14) return many;
  if (last == 1) return one;
  if (last >= 2 && last <= 4) return few;
  return many;
}

// Digits in groups of three, as Russian writes large numbers: "78 125", "1 000 000".
inline std::string GroupDigits(uint64_t n) {
  std::string digits = std::to_string(n), grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
    grouped += digits[i];
  }
  return grouped;
}

// The same for a count that may be below zero: "-1 500".
inline std::string GroupDigitsOf(int64_t n) {
  return n < 0 ? "-" + GroupDigits(static_cast<uint64_t>(-n)) : GroupDigits(static_cast<uint64_t>(n));
}

// "n word" in the right form, the digits grouped: "1 500 копий".
inline std::string CountOf(int64_t n, const char* one, const char* few, const char* many) {
  return GroupDigitsOf(n) + " " + PluralForm(n, one, few, many);
}

// A number with one decimal, the decimal comma as Russian writes it (or "decimalPoint"): "33,3".
inline std::string OneDecimal(double value, char decimalPoint = ',') {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.1f", value);
  std::string text = digits;
  std::replace(text.begin(), text.end(), '.', decimalPoint);
  return text;
}

}  // namespace tavrelo
