#pragma once

// The words of a template the synonym finder leaves alone, as flags over its bytes, in the same shape as
// the markup flags (MarkupMask): a flagged byte is never part of an occurrence. Always left alone: a word
// right before a character that would run into its reference's name («чай]», «чай»» — anything that is
// neither a word character nor a delimiter of names), since the reference would read as another name.
// By choice: names and what must keep its spelling, the words of fixed expressions, and the user's
// protected words. Closed-class words are left alone by the finder itself, so that an expression holding
// one («в итоге») can still be replaced.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tavrelo {

struct GuardOptions {
  // A capitalised word that does not start a sentence, initials and the word after them, words in capitals
  // of up to kShortCapitals letters, and the words between quotes.
  bool names = true;
  // The words of the built-in fixed expressions (data/grammar/fixed-expressions.txt): «в виду», «в
  // настоящее время».
  bool fixedExpressions = true;
  // Lower-cased Windows-1251 words and phrases (words joined by single spaces) the user keeps as they are.
  const std::unordered_set<std::string>* protectedWords = nullptr;
  // Lower-cased texts of several words that the dictionary replaces whole: a fixed expression that is one
  // of them is not guarded, so that «без сомнения» can become «несомненно».
  const std::unordered_set<std::string>* wholePhrases = nullptr;
};

// Words in capitals of up to this many letters are abbreviations (ГОСТ, МВД) and are left alone.
inline constexpr size_t kShortCapitals = 5;

// "markup" is the template's markup flags, or empty for none; the result holds them too, so it can stand
// in for them. Markup that holds a block tag (<p>, <h1>, <li>, <br>, ...) ends a sentence as a full stop
// does.
std::vector<uint8_t> GuardedBytes(std::string_view templ, const std::vector<uint8_t>& markup,
                                  const GuardOptions& options);

// Whether a Windows-1251 word is written in capitals: two letters or more, none of them small.
bool InCapitals(std::string_view word);

}  // namespace tavrelo
