#include "similarity/TextToWords.h"

#include <algorithm>
#include <array>

#include "project/Cp1251.h"

namespace tavrelo {
namespace {

// Classes of the lower-cased character: 1 letter, 2 digit or "_".
std::array<uint8_t, 256> MakeClasses() {
  std::array<uint8_t, 256> classes{};
  const std::string letters = FromUtf8("абвгдеёжзийклмнопрстуфхцчшщъьыэюяqwertyuiopasdfghjklzxcvbnm");
  for (unsigned char c : letters) classes[c] = 1;
  for (unsigned char c : std::string_view("1234567890_")) classes[c] = 2;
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
  words.clear();
  const auto& classes = Classes();
  std::string word;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;  // a deleted pair: the characters on either side join
      continue;
    }
    if (classes[static_cast<unsigned char>(c)] != 0) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
}

void EmulateLemmatization(WordList& words) {
  for (auto& word : words) {
    const size_t size = word.size();
    if (size >= 7) {
      word.resize(6);
    } else if (size >= 4) {
      word.resize(3);
    } else if (size == 3) {
      word.resize(2);
    }
  }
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

void DropStopWords(WordList& words) {
  const auto stop = StopWords();
  std::erase_if(words, [&stop](const std::string& word) {
    return word.size() <= 3 && std::find(stop.begin(), stop.end(), word) != stop.end();
  });
}

}  // namespace tavrelo
