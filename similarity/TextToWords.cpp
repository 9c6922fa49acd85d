/*
 * Cuts Windows-1251 text into words and reduces them to the forms that get compared. Text is
 * lower-cased first, then goes through SplitWords, DropStopWords and EmulateLemmatization in that
 * order, each working on the same list in place. The character tables and the stop words are built
 * on first use and shared from then on.
 */
#include "similarity/TextToWords.h"

#include <algorithm>
#include <array>

#include "base/Cp1251.h"

namespace tavrelo {
namespace {

// Classes of the lower-cased character: 1 letter, 2 digit or "_".
std::array<uint8_t, 256> MakeClasses() {
  std::array<uint8_t, 256> classes{};
  const std::string letters = FromUtf8("абвгдеёжзийклмнопрстуфхцчшщъьыэюяqwertyuiopasdfghjklzxcvbnm");
  for (unsigned char c : letters) classes[c] = 1;
  for (unsigned char c : std::string_view("1234567890_")) classes[c] = 2;
  // Each character takes the class of its lower case, so capitals count as letters without being
  // listed.
  std::array<uint8_t, 256> byCharacter{};
  for (int c = 0; c < 256; ++c) {
    byCharacter[c] = classes[static_cast<unsigned char>(ToLowerCp1251(static_cast<char>(c)))];
  }
  return byCharacter;
}

const std::array<uint8_t, 256>& Classes() {
  static const std::array<uint8_t, 256> classes = MakeClasses();
  return classes;
}

}  // namespace

bool IsWordChar(char c) {
  return Classes()[static_cast<unsigned char>(c)] != 0;
}
bool IsLetter(char c) {
  return Classes()[static_cast<unsigned char>(c)] == 1;
}

void SplitWords(std::string_view text, WordList& words) {
  // Declared outside the branch because "text" may view it until the function ends.
  words.clear();
  // Deleting the CR LF pairs first joins the characters on either side of each.
  std::string joined;
  if (text.find("\r\n") != std::string_view::npos) {
    joined.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      // "ab\r\ncd" becomes "abcd", while in "ab\r\r\ncd" the first CR stays and still separates.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
        ++i;
      } else {
        joined += text[i];
      }
    }
    text = joined;
  }
  const auto& classes = Classes();
  words.reserve(text.size() / 6 + 1);
  size_t start = 0;
  bool inWord = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool wordChar = classes[static_cast<unsigned char>(text[i])] != 0;
    if (wordChar && !inWord) {
      start = i;
      inWord = true;
    } else if (!wordChar && inWord) {
      words.emplace_back(text.substr(start, i - start));
      inWord = false;
    }
  }
  // A word that runs to the end of the text meets no separator, so the loop has not stored it.
  if (inWord) words.emplace_back(text.substr(start));
}

const std::array<char, 256>& LowerCaseTable() {
  static const std::array<char, 256> lower = [] {
    std::array<char, 256> table{};
    for (int c = 0; c < 256; ++c) table[c] = ToLowerCp1251(static_cast<char>(c));
    return table;
  }();
  return lower;
}

void EmulateLemmatization(WordList& words) {
  // StemSize never exceeds the size given, so resize only cuts: 8 characters become 6, 5 become 3.
  for (auto& word : words) word.resize(StemSize(word.size()));
}

std::span<const std::string> StopWords() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> w;
    for (const char* utf8 :
         {"в", "и", "для", "с", "о", "или", "на", "об", "по", "над", "где", "как", "под", "у"}) {
      w.push_back(FromUtf8(utf8));
    }
    return w;
  }();
  return words;
}

bool IsStopWord(std::string_view word) {
  const auto stop = StopWords();
  // One byte per letter makes the longest stop words 3 bytes; a longer one added to the list would
  // never match under this limit.
  return word.size() <= 3 && std::find(stop.begin(), stop.end(), word) != stop.end();
}

void DropStopWords(WordList& words) {
  // Stemming first would turn "для" into "дл", which is not in the list.
  std::erase_if(words, [](const std::string& word) { return IsStopWord(word); });
}

}  // namespace tavrelo
