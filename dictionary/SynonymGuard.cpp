#include "dictionary/SynonymGuard.h"

#include <algorithm>
#include <cctype>

#include "base/Cp1251.h"
#include "base/TextFile.h"
#include "macros/MacroSet.h"
#include "similarity/TextToWords.h"

namespace tavrelo {
namespace {

// The list as the build took it from data/grammar/fixed-expressions.txt (UTF-8, an expression a line, "#"
// comments).
constexpr std::string_view kExpressionText =
#include "FixedExpressions.inc"  // made by the build from the list, see CMakeLists.txt
    ;

struct Expressions {
  std::unordered_set<std::string> phrases;     // Windows-1251, words joined by single spaces
  std::unordered_set<std::string> firstWords;  // of the phrases
  size_t longest = 0;                          // in words
};

std::string FirstWord(const std::string& phrase) {
  return phrase.substr(0, phrase.find(' '));
}

const Expressions& FixedExpressions() {
  static const Expressions expressions = [] {
    Expressions all;
    for (const std::string& line : SplitLines(kExpressionText)) {
      if (line.empty() || line.front() == '#') continue;
      all.phrases.insert(FromUtf8(line));
      all.firstWords.insert(FirstWord(FromUtf8(line)));
      all.longest = std::max<size_t>(all.longest, std::count(line.begin(), line.end(), ' ') + 1);
    }
    return all;
  }();
  return expressions;
}

// Windows-1251 quotes.
constexpr char kLeftGuillemet = '\xAB', kRightGuillemet = '\xBB';
constexpr char kLowQuote = '\x84', kLeftQuote = '\x93', kRightQuote = '\x94';
constexpr char kNoBreakSpace = '\xA0', kEllipsis = '\x85';
// A quote that finds no closing one this near, on its line, is a stray one.
constexpr size_t kLongestQuote = 300;

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == kNoBreakSpace;
}

bool EndsSentence(char c) {
  return c == '.' || c == '!' || c == '?' || c == kEllipsis;
}

// Abbreviations after which a full stop ends no sentence: «г. Мирный», «ул. Садовая», «проф. Иванов».
bool IsAbbreviation(std::string_view lowered) {
  static const std::unordered_set<std::string> abbreviations = [] {
    std::unordered_set<std::string> set;
    for (const char* word : {"г",   "гг", "ул",  "пр",   "пл",   "д",   "кв", "стр", "см",  "ср",   "рис",
                             "гл",  "т",  "п",   "проф", "акад", "доц", "им", "тыс", "млн", "млрд", "руб",
                             "коп", "др", "пер", "обл",  "р",    "ст",  "вв", "им",  "св",  "тел",  "напр"})
      set.insert(FromUtf8(word));
    return set;
  }();
  return abbreviations.contains(std::string(lowered));
}

// Whether a run of markup holds a tag that starts a block of text of its own.
bool HoldsBlockTag(std::string_view markup) {
  static const std::unordered_set<std::string> blocks = {
      "p",          "div",     "br",  "h1",     "h2",         "h3",      "h4",      "h5",
      "h6",         "li",      "ul",  "ol",     "td",         "th",      "tr",      "table",
      "blockquote", "title",   "dt",  "dd",     "hr",         "section", "article", "header",
      "footer",     "caption", "pre", "option", "figcaption", "address", "nav",     "main"};
  for (size_t at = markup.find('<'); at != std::string_view::npos; at = markup.find('<', at + 1)) {
    size_t start = at + 1;
    if (start < markup.size() && markup[start] == '/') ++start;
    size_t end = start;
    while (end < markup.size() && std::isalnum(static_cast<unsigned char>(markup[end]))) ++end;
    if (blocks.contains(LowerCase(markup.substr(start, end - start)))) return true;
  }
  return false;
}

class Guard {
 public:
  Guard(std::string_view text, const std::vector<uint8_t>& markup, const GuardOptions& options)
      : text_(text),
        options_(options),
        flags_(markup.empty() ? std::vector<uint8_t>(text.size(), 0) : markup) {
    markup_ = flags_;
  }

  std::vector<uint8_t> Run() {
    if (options_.names) FlagQuotes();
    FlagWords();
    FlagExpressions();
    // A flagged byte ends a text as markup does, so a reference may end right before it: the byte before
    // one that is not a delimiter is flagged too, or the reference would run on into it.
    for (size_t i = text_.size(); i-- > 1;)
      if (flags_[i] && !IsDelimiter(text_[i])) flags_[i - 1] = 1;
    return std::move(flags_);
  }

 private:
  bool InMarkup(size_t i) const { return markup_[i] != 0; }

  void Flag(size_t from, size_t to) { std::fill(flags_.begin() + from, flags_.begin() + to, 1); }

  // Between a quote and the quote that closes it, on one line and not far off.
  void FlagQuotes() {
    for (size_t i = 0; i < text_.size(); ++i) {
      if (InMarkup(i)) continue;
      const char open = text_[i];
      char close;
      if (open == kLeftGuillemet) {
        close = kRightGuillemet;
      } else if (open == kLowQuote) {
        close = kLeftQuote;
      } else if (open == kLeftQuote) {
        close = kRightQuote;
      } else if (open == '"' && i + 1 < text_.size() && IsWordChar(text_[i + 1]) &&
                 (i == 0 || text_[i - 1] != '=')) {
        // Not the value of a tag's attribute, written as text.
        close = '"';
      } else {
        continue;
      }
      int depth = 1;
      for (size_t j = i + 1; j < text_.size() && j - i <= kLongestQuote; ++j) {
        const char c = text_[j];
        if (c == '\r' || c == '\n') break;
        if (InMarkup(j)) continue;
        if (c == open && open != close) {
          ++depth;
        } else if (c == close || (open == kLowQuote && c == kRightQuote)) {
          if (--depth > 0) continue;
          Flag(i + 1, j);
          i = j;
          break;
        }
      }
    }
  }

  // A sentence starts at the text's start, after . ! ? … (but not after an initial or an abbreviation),
  // after a blank line and at a block tag; a line break alone continues the sentence, as in wrapped text.
  void FlagWords() {
    bool sentenceStart = true;
    bool afterInitial = false;
    bool afterAbbreviation = false;
    bool lineHasText = false;
    for (size_t i = 0; i < text_.size();) {
      if (InMarkup(i)) {
        size_t end = i;
        while (end < text_.size() && InMarkup(end)) ++end;
        if (HoldsBlockTag(text_.substr(i, end - i))) sentenceStart = true;
        i = end;
        continue;
      }
      const char c = text_[i];
      if (!IsWordChar(c)) {
        if (EndsSentence(c) && !afterInitial && !(c == '.' && afterAbbreviation)) sentenceStart = true;
        if (c == '\n') {
          if (!lineHasText) sentenceStart = true;
          lineHasText = false;
        } else if (!IsBlank(c) && c != '\r') {
          lineHasText = true;
        }
        if (!IsBlank(c) && c != '.') afterInitial = afterAbbreviation = false;
        // A reference ending here would run on into the next character.
        if (i > 0 && !IsDelimiter(c) && !InMarkup(i - 1)) Flag(i - 1, i);
        ++i;
        continue;
      }
      size_t end = i;
      while (end < text_.size() && !InMarkup(end) && IsWordChar(text_[end])) ++end;
      const std::string_view word = text_.substr(i, end - i);
      const bool initial = word.size() == 1 && StartsWithCapital(word) && end < text_.size() &&
                           !InMarkup(end) && text_[end] == '.';
      if (Leave(word, end, sentenceStart, afterInitial, initial)) Flag(i, end);
      sentenceStart = false;
      lineHasText = true;
      afterInitial = initial;
      afterAbbreviation = end < text_.size() && text_[end] == '.' && IsAbbreviation(LowerCase(word));
      i = end;
    }
  }

  bool Leave(std::string_view word, size_t end, bool sentenceStart, bool afterInitial, bool initial) const {
    // The reference's name would run on into the next character.
    if (end < text_.size() && !InMarkup(end) && !IsWordChar(text_[end]) && !IsDelimiter(text_[end]))
      return true;
    if (!options_.names) return false;
    if (initial || (afterInitial && StartsWithCapital(word))) return true;
    if (InCapitals(word)) return word.size() <= kShortCapitals;
    return StartsWithCapital(word) && !sentenceStart;
  }

  // The words of a fixed expression and the user's protected words and phrases: words in a row with only
  // blanks between them, a hyphen between letters inside a word («из-за», «веб-сервер»).
  void FlagExpressions() {
    const Expressions& expressions = FixedExpressions();
    size_t longest = options_.fixedExpressions ? expressions.longest : 1;
    std::unordered_set<std::string> firstWords;
    if (options_.protectedWords != nullptr) {
      for (const std::string& phrase : *options_.protectedWords) {
        longest = std::max<size_t>(longest, std::count(phrase.begin(), phrase.end(), ' ') + 1);
        firstWords.insert(FirstWord(phrase));
      }
    }
    const auto listed = [&](const std::string& phrase, bool single) {
      if (options_.protectedWords != nullptr && options_.protectedWords->contains(phrase)) return true;
      return !single && options_.fixedExpressions && expressions.phrases.contains(phrase) &&
             (options_.wholePhrases == nullptr || !options_.wholePhrases->contains(phrase));
    };
    struct Token {
      size_t start, end;
      bool joined;  // only blanks between it and the one before
    };
    std::vector<Token> tokens;
    for (size_t i = 0; i < text_.size();) {
      if (InMarkup(i) || !IsWordChar(text_[i])) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < text_.size() && !InMarkup(end) &&
             (IsWordChar(text_[end]) || (text_[end] == '-' && end + 1 < text_.size() && !InMarkup(end + 1) &&
                                         IsWordChar(text_[end + 1]))))
        ++end;
      bool joined = !tokens.empty();
      if (joined) {
        for (size_t k = tokens.back().end; k < i; ++k) joined = joined && !InMarkup(k) && IsBlank(text_[k]);
      }
      tokens.push_back({i, end, joined});
      i = end;
    }
    const std::string lowered = LowerCase(text_);
    const auto word = [&](size_t t) {
      return lowered.substr(tokens[t].start, tokens[t].end - tokens[t].start);
    };
    for (size_t t = 0; t < tokens.size(); ++t) {
      std::string phrase = word(t);
      if (listed(phrase, true)) Flag(tokens[t].start, tokens[t].end);
      // Most words begin no expression: those are not built on.
      const bool fixedFirst = options_.fixedExpressions && expressions.firstWords.contains(phrase);
      if (!fixedFirst && !firstWords.contains(phrase)) continue;
      for (size_t n = 1; n < longest && t + n < tokens.size() && tokens[t + n].joined; ++n) {
        phrase += ' ';
        phrase += word(t + n);
        if (listed(phrase, false)) Flag(tokens[t].start, tokens[t + n].end);
      }
    }
  }

  std::string_view text_;
  const GuardOptions& options_;
  std::vector<uint8_t> flags_;
  std::vector<uint8_t> markup_;
};

}  // namespace

std::vector<uint8_t> GuardedBytes(std::string_view templ, const std::vector<uint8_t>& markup,
                                  const GuardOptions& options) {
  return Guard(templ, markup, options).Run();
}

bool InCapitals(std::string_view word) {
  size_t letters = 0;
  for (char c : word) {
    if (!IsLetter(c)) continue;
    if (ToLowerCp1251(c) == c) return false;
    ++letters;
  }
  return letters >= 2;
}

}  // namespace tavrelo
