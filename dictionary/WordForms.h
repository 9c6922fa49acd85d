#pragma once

// The forms of Russian words: which dictionary forms (stems) a word is a form of, and whether a word is one
// the language has. The synonym finder asks this interface only; HunspellWordForms answers it from a
// Hunspell dictionary, and tests may answer it from a table. Windows-1251 text on both sides.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Hunspell;

namespace tavrelo {

class WordForms {
 public:
  virtual ~WordForms() = default;
  // The dictionary forms the word is a form of, lower-cased, each once, in the order the source gives
  // them; empty for a word it does not know.
  virtual std::vector<std::string> Stems(std::string_view word) = 0;
  // True when the word, as written, is a form the source knows.
  virtual bool Knows(std::string_view word) = 0;
  // True when the word is a form the source knows and "stem" (lower-cased) is among its stems; a source
  // may answer this faster than Knows and Stems together.
  virtual bool IsFormOf(std::string_view word, std::string_view stem);
};

// A Hunspell dictionary (an .aff and a .dic file) in UTF-8 or Windows-1251; Hunspell's text is converted
// here. One object is not to be used by two threads at once.
class HunspellWordForms : public WordForms {
 public:
  // Throws IoError naming the file when either file cannot be read, and Error when the dictionary's
  // encoding is neither UTF-8 nor Windows-1251.
  HunspellWordForms(const std::filesystem::path& affixFile, const std::filesystem::path& wordFile);
  ~HunspellWordForms() override;

  std::vector<std::string> Stems(std::string_view word) override;
  bool Knows(std::string_view word) override;
  // Hunspell's spell check names the stem it accepted the word by, at a fraction of the cost of stemming.
  bool IsFormOf(std::string_view word, std::string_view stem) override;

 private:
  std::string ToDictionary(std::string_view cp1251) const;
  std::unique_ptr<Hunspell> hunspell_;
  bool utf8_ = true;
};

// Another source's stems, each word's asked for once: the finder asks for them twice, once to know which
// entries a text can reach and once to replace.
class RememberedStems : public WordForms {
 public:
  explicit RememberedStems(WordForms& source) : source_(source) {}
  std::vector<std::string> Stems(std::string_view word) override;
  bool Knows(std::string_view word) override { return source_.Knows(word); }
  bool IsFormOf(std::string_view word, std::string_view stem) override {
    return source_.IsFormOf(word, stem);
  }

 private:
  WordForms& source_;
  std::unordered_map<std::string, std::vector<std::string>> stems_;
};

// Where Debian's hunspell-ru installs the Russian dictionary, as ru_RU.aff and ru_RU.dic.
inline constexpr std::string_view kInstalledHunspellFolder = "/usr/share/hunspell";

// The Russian dictionary of a folder, loaded the first time it is asked for (loading takes about a tenth of
// a second and some 17 MB) and kept from then on.
class RussianWordForms {
 public:
  explicit RussianWordForms(std::filesystem::path folder = std::filesystem::path(kInstalledHunspellFolder));
  ~RussianWordForms();

  const std::filesystem::path& folder() const { return folder_; }
  // Both files are in the folder.
  bool Installed() const;
  // Why word forms cannot be had when the dictionary is not installed, in Russian (UTF-8).
  std::string WhyNotInstalled() const;
  // The dictionary, loaded if need be; nullptr when it is not installed. Throws as HunspellWordForms does.
  WordForms* Get();
  // Looks in another folder from now on (and forgets the dictionary loaded from the old one).
  void SetFolder(std::filesystem::path folder);

 private:
  std::filesystem::path folder_;
  std::unique_ptr<WordForms> loaded_;
};

}  // namespace tavrelo
