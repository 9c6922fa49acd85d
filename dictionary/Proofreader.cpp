#include "dictionary/Proofreader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <unordered_set>

#include "base/Cp1251.h"
#include "dictionary/Morphology.h"
#include "similarity/FunctionWords.h"
#include "similarity/HtmlCharacters.h"
#include "similarity/HtmlElements.h"
#include "similarity/MarkupRanges.h"
#include "similarity/TextToWords.h"

namespace tavrelo {
namespace {

// The text is read in two passes: tokens (words, numbers, punctuation, spaces, line breaks, markup) with
// their places in the text, then the words with what stands between each and the one before it. Rules
// of spacing, punctuation and a sentence's case act on the tokens; rules of words and grammar on the
// words.

constexpr char kNbsp = '\xA0', kEllipsis = '\x85', kEmDash = '\x97', kEnDash = '\x96';
constexpr char kLeftGuillemet = '\xAB', kRightGuillemet = '\xBB', kLowQuote = '\x84', kLeftQuote = '\x93',
               kRightQuote = '\x94';

bool IsCyrillicSmall(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0xE0 || b == 0xB8;
}
bool IsCyrillicCapital(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b >= 0xC0 && b <= 0xDF) || b == 0xA8;
}
bool IsCyrillic(char c) {
  return IsCyrillicSmall(c) || IsCyrillicCapital(c);
}

// A UTF-8 list of words separated by spaces, as a set of Windows-1251 words.
std::unordered_set<std::string> WordSet(std::string_view utf8) {
  std::unordered_set<std::string> set;
  const std::string words = FromUtf8(utf8);
  for (size_t at = 0; at < words.size();) {
    size_t end = words.find(' ', at);
    if (end == std::string::npos) end = words.size();
    if (end > at) set.insert(words.substr(at, end - at));
    at = end + 1;
  }
  return set;
}

bool StartsWithAny(std::string_view word, std::initializer_list<std::string_view> utf8Prefixes) {
  for (const std::string_view prefix : utf8Prefixes)
    if (word.starts_with(FromUtf8(prefix))) return true;
  return false;
}

bool IsRussianVowel(char c) {
  static const std::string vowels = FromUtf8("аеёиоуыэюя");
  return vowels.find(c) != std::string::npos;
}
// A consonant letter, not «ь», «ъ» nor «й».
bool IsRussianConsonant(char c) {
  static const std::string consonants = FromUtf8("бвгджзклмнпрстфхцчшщ");
  return consonants.find(c) != std::string::npos;
}

enum class Kind : uint8_t {
  kWord,       // letters, digits and "_", joined by single hyphens; at least one letter
  kNumber,     // digits only
  kPunct,      // one character that is none of the others
  kSpace,      // spaces, or one no-break space, or one tab
  kLineBreak,  // CR LF, LF or CR
  kParagraph,  // a tag of a block that holds paragraphs or is one: <p>, <h1>, <div>, <ul>, ...
  kSoftBlock,  // a tag that breaks a line inside a block: <br>, <li>, <td>, ...
  kInline,     // a tag that joins the text around it (<b>, <a>, a comment), or the body of a script
};

struct Token {
  Kind kind;
  char c;  // the character read: for kPunct and kSpace, a reference decoded
  size_t begin, end;
  bool openingTag = false;  // a kInline start tag
};

// The character a reference stands for, and its length, or nullopt when "text" does not start with one.
std::optional<std::pair<char, size_t>> CharacterReference(std::string_view text) {
  if (text.size() < 3 || text[0] != '&') return std::nullopt;
  const size_t semicolon = text.find(';');
  if (semicolon == std::string_view::npos || semicolon > 10) return std::nullopt;
  const std::string_view name = text.substr(1, semicolon - 1);
  if (name.empty()) return std::nullopt;
  char32_t code = 0;
  if (name[0] == '#') {
    const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return std::nullopt;
    for (const char d : digits) {
      const int value = html::IsAsciiDigit(d)         ? d - '0'
                        : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                        : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                      : -1;
      if (value < 0) return std::nullopt;
      code = code * (hex ? 16 : 10) + static_cast<char32_t>(value);
    }
  } else {
    static constexpr std::pair<std::string_view, char32_t> kNames[] = {
        {"nbsp", 0xA0},    {"laquo", 0xAB},    {"raquo", 0xBB},   {"quot", '"'},     {"bdquo", 0x201E},
        {"ldquo", 0x201C}, {"rdquo", 0x201D},  {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"mdash", 0x2014},
        {"ndash", 0x2013}, {"hellip", 0x2026}, {"amp", '&'},      {"lt", '<'},       {"gt", '>'},
        {"apos", '\''},    {"minus", 0x2212},  {"copy", 0xA9},    {"reg", 0xAE},     {"shy", 0xAD},
    };
    for (const auto& [known, point] : kNames)
      if (name == known) code = point;
    if (code == 0) {
      for (const char l : name)
        if (!html::IsAsciiLetter(l) && !html::IsAsciiDigit(l)) return std::nullopt;
      code = '?';  // a named reference this reader does not know: a sign, never a letter or a space
    }
  }
  const char c = code == 0x2212 ? '-' : Cp1251Of(code);
  return std::pair{c == 0 || IsLetter(c) ? '?' : c, semicolon + 1};
}

std::string TagName(std::string_view tag) {
  size_t at = 1;
  if (at < tag.size() && tag[at] == '/') ++at;
  std::string name;
  while (at < tag.size() && (html::IsAsciiLetter(tag[at]) || html::IsAsciiDigit(tag[at])))
    name += html::AsciiLower(tag[at++]);
  return name;
}

bool IsHeading(std::string_view tag) {
  const std::string name = TagName(tag);
  return name == "title" || (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6');
}

bool IsItem(std::string_view tag) {
  const std::string name = TagName(tag);
  return name == "li" || name == "dd" || name == "dt" || name == "td" || name == "th";
}

Kind TagKind(std::string_view tag) {
  // HTML's block elements start a paragraph, where a sentence starts, and so do the page's head and
  // title; but these only break a line: a list item or a table cell may well start with a small letter.
  static constexpr std::array<std::string_view, 11> kBreaks = {
      "br", "caption", "dd", "dt", "figcaption", "li", "option", "summary", "td", "th", "tr"};
  static_assert(std::is_sorted(kBreaks.begin(), kBreaks.end()));
  const std::string name = TagName(tag);
  if (html::IsListed(kBreaks, name)) return Kind::kSoftBlock;
  if (html::IsListed(html::kBlockElements, name) || name == "head" || name == "title")
    return Kind::kParagraph;
  return Kind::kInline;
}

std::vector<Token> Tokens(std::string_view text) {
  const std::vector<uint8_t> markup = MarkupMask(text);
  std::vector<Token> tokens;
  for (size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (!markup.empty() && markup[at]) {
      // One token a tag: a run of markup may hold several ("</p><p>").
      size_t end = at + 1;
      while (end < text.size() && markup[end] && !(text[end] == '<' && text[end - 1] == '>')) ++end;
      const std::string_view tag = text.substr(at, end - at);
      const Kind kind = tag.starts_with("<") && !tag.starts_with("<!") ? TagKind(tag) : Kind::kInline;
      tokens.push_back({kind, '<', at, end, kind == Kind::kInline && !tag.starts_with("</")});
      at = end;
    } else if (c == '\r' || c == '\n') {
      const size_t size = c == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
      tokens.push_back({Kind::kLineBreak, '\n', at, at + size});
      at += size;
    } else if (c == ' ') {
      size_t end = at;
      while (end < text.size() && text[end] == ' ') ++end;
      tokens.push_back({Kind::kSpace, ' ', at, end});
      at = end;
    } else if (c == '\t' || c == kNbsp) {
      tokens.push_back({Kind::kSpace, c, at, at + 1});
      ++at;
    } else if (IsWordChar(c)) {
      size_t end = at;
      bool letter = false;
      while (end < text.size()) {
        if (IsWordChar(text[end])) {
          letter = letter || IsLetter(text[end]);
          ++end;
        } else if (text[end] == '-' && end + 1 < text.size() && IsWordChar(text[end + 1]) &&
                   (markup.empty() || !markup[end + 1])) {
          ++end;
        } else {
          break;
        }
      }
      tokens.push_back({letter ? Kind::kWord : Kind::kNumber, c, at, end});
      at = end;
    } else if (const auto reference = c == '&' ? CharacterReference(text.substr(at)) : std::nullopt) {
      const auto [decoded, size] = *reference;
      tokens.push_back({decoded == kNbsp ? Kind::kSpace : Kind::kPunct, decoded, at, at + size});
      at += size;
    } else {
      tokens.push_back({Kind::kPunct, c, at, at + 1});
      ++at;
    }
  }
  return tokens;
}

bool IsRunPunctuation(char c) {
  return c == ',' || c == '.' || c == ';' || c == ':' || c == '!' || c == '?' || c == kEllipsis;
}
bool IsOpening(char c) {
  return c == kLeftGuillemet || c == kLowQuote || c == kLeftQuote || c == '(' || c == '[';
}
bool IsClosing(char c) {
  return c == kRightGuillemet || c == kRightQuote || c == ')' || c == ']';
}

// Whether a run of the marks , . ; : ! ? … written together is one sign or an accepted pair: the
// ellipsis, "?!", "!!!", "?.." (a question that trails off), "…?".
bool AcceptedRun(std::string_view run) {
  if (run.size() == 1) return true;
  std::string normal;
  for (const char c : run) normal += c == kEllipsis ? std::string("...") : std::string(1, c);
  const size_t marks = normal.find_first_not_of('.');
  const std::string_view dotsFirst = std::string_view(normal).substr(0, marks);
  const std::string_view rest = std::string_view(normal).substr(std::min(marks, normal.size()));
  const auto exclamations = [](std::string_view s) {
    return !s.empty() && s.size() <= 3 && s.find_first_not_of("!?") == std::string_view::npos;
  };
  if (dotsFirst.empty()) {
    // "?!", "!!!", "?..", "!…"
    const size_t dots = rest.find('.');
    if (dots == std::string_view::npos) return exclamations(rest);
    return exclamations(rest.substr(0, dots)) && rest.substr(dots) == "..";
  }
  return dotsFirst == "..." && (rest.empty() || exclamations(rest));
}

// The words that end with "." and need not end a sentence: abbreviations written in small letters.
const std::unordered_set<std::string>& Abbreviations() {
  static const auto set = WordSet(
      "т е д п др пр см ср стр с г гг в вв рис табл им напр тыс млн млрд руб коп мин сек ч ок прим ред "
      "англ лат нем франц греч etc etc vs ул кв обл проф акад доц вкл выкл макс ед экз шт кг км мм л ст "
      "гл долл изд ср сокр н э т.е т.д т.п т.н т.к и.о");
  return set;
}

struct Word {
  size_t begin, end;
  std::string lower;
  bool number;
  bool cyrillic;      // starts with a Russian letter
  bool capitalised;   // a Russian capital, then small letters only
  bool abbreviation;  // two capitals or more: ВВП, США
  bool joined;        // only spaces, a line break and inline tags since the word before
  bool afterComma;    // only a comma besides those since the word before
  size_t sentence, paragraph;
};

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text), tokens_(Tokens(text)) {
    html_ = std::any_of(tokens_.begin(), tokens_.end(), [](const Token& t) {
      return t.kind == Kind::kParagraph || t.kind == Kind::kSoftBlock || t.kind == Kind::kInline;
    });
  }

  std::vector<ProofFinding> Findings() {
    ReadTokens();
    ReadWords();
    return std::move(findings_);
  }

 private:
  void Add(ProofFault fault, size_t begin, size_t end) { findings_.push_back({fault, begin, end - begin}); }

  // Spacing, punctuation and the case of a sentence's words, in one pass over the tokens.
  void ReadTokens();
  // A paragraph starts after a blank line or a block's tag: a sentence starts there only after one that
  // ended, a heading or nothing (a paragraph after a code example or a colon may go on with a small
  // letter, and so may one inside a list item).
  void StartParagraph(bool afterHeading) {
    const bool ended = pendingEnd_ || lastVisible_ == nullptr || afterHeading || afterHeading_;
    ++paragraph_;
    ++sentence_;
    pendingEnd_ = false;
    afterOpening_ = false;
    gapClean_ = false;
    if (ended && itemDepth_ == 0) {
      start_ = Start::kHard;
    } else if (start_ != Start::kHard) {
      start_ = Start::kSoft;
    }
    afterHeading_ = afterHeading;
  }
  void PunctuationRun(size_t first, size_t last);
  // Whether the token after tokens_[i], past spaces and inline tags, is a word with a capital.
  bool NextWordCapitalised(size_t i) const {
    for (size_t k = i + 1; k < tokens_.size(); ++k) {
      if (tokens_[k].kind == Kind::kSpace || tokens_[k].kind == Kind::kInline) continue;
      return tokens_[k].kind == Kind::kWord && IsCyrillicCapital(tokens_[k].c);
    }
    return false;
  }
  // The grammar and the words, over the words that ReadTokens collected.
  void ReadWords();
  void RepeatedWords();
  void Prepositions();
  void Agreement();
  void RelativeAgreement();
  // Whether the word beside words_[i] on the side "direction" is joined to it by «и», «или» or a comma.
  bool Coordinated(size_t i, int direction) const {
    static const auto conjunctions = WordSet("и или либо а");
    if (direction < 0) {
      if (i == 0) return false;
      return words_[i].afterComma || (words_[i].joined && conjunctions.contains(words_[i - 1].lower));
    }
    if (i + 1 >= words_.size()) return false;
    return words_[i + 1].afterComma || (words_[i + 1].joined && conjunctions.contains(words_[i + 1].lower));
  }

  enum class Start : uint8_t {
    kInside,  // inside a sentence: a capital is a fault
    kHard,    // a sentence starts: a small letter is a fault
    kSoft,    // after a line break, a colon, a list marker, an abbreviation: either case may stand
  };

  std::string_view text_;
  std::vector<Token> tokens_;
  std::vector<Word> words_;
  std::vector<ProofFinding> findings_;

  // ReadTokens' state.
  Start start_ = Start::kHard;
  bool pendingEnd_ = false;  // a sentence ended: the next word after a space starts one
  size_t endBegin_ = 0;      // where the sign that ended it is
  bool spaceSinceEnd_ = false;
  bool afterOpening_ = false;  // after an opening quote, bracket or tag: a title or a name may start
  size_t sentence_ = 0, paragraph_ = 0;
  bool gapClean_ = false;  // since the last word: only spaces, one line break, inline tags
  int gapCommas_ = 0, gapLineBreaks_ = 0;
  bool gapOtherSigns_ = false;  // since the last word: a sign other than one comma
  bool html_ = false;           // the text holds markup, where spaces show as one
  int itemDepth_ = 0;  // list items, definitions and table cells open: their paragraphs may start small
  bool afterHeading_ = false;  // the last block closed was a heading or a title
  size_t lineBreaks_ = 0;      // since the last visible token
  const Token* lastVisible_ = nullptr;
};

void Reader::ReadTokens() {
  const auto endSentence = [&] {
    ++sentence_;
    pendingEnd_ = false;
  };
  for (size_t i = 0; i < tokens_.size(); ++i) {
    const Token& t = tokens_[i];
    switch (t.kind) {
      case Kind::kSpace:
        spaceSinceEnd_ = true;
        // Two or three spaces between two visible tokens of one line, one of them a Russian word: more
        // align columns, as a tab does, and so do spaces between Latin words and signs (code, tables).
        // In HTML spaces show as one, so there only a no-break space shows two.
        if (t.c == ' ' || t.c == kNbsp) {
          size_t last = i;
          size_t count = 0, shown = 0;
          while (last < tokens_.size() && tokens_[last].kind == Kind::kSpace && tokens_[last].c != '\t') {
            count += tokens_[last].end - tokens_[last].begin;
            shown += tokens_[last].c == kNbsp ? 1 : 0;
            ++last;
          }
          if (html_) count = shown + (count > shown ? 1 : 0);
          const bool visibleAfter = last < tokens_.size() && (tokens_[last].kind == Kind::kWord ||
                                                              tokens_[last].kind == Kind::kNumber ||
                                                              tokens_[last].kind == Kind::kPunct);
          const auto russian = [&](const Token& w) { return w.kind == Kind::kWord && IsCyrillic(w.c); };
          if (count >= 2 && count <= 3 && visibleAfter && lastVisible_ != nullptr && lineBreaks_ == 0 &&
              lastVisible_->end == t.begin && (russian(*lastVisible_) || russian(tokens_[last]))) {
            Add(ProofFault::kDoubledSpace, t.begin, tokens_[last - 1].end);
          }
          i = last - 1;
        }
        break;
      case Kind::kLineBreak:
        spaceSinceEnd_ = true;
        ++lineBreaks_;
        ++gapLineBreaks_;
        if (gapLineBreaks_ > 1) gapClean_ = false;
        if (lineBreaks_ >= 2) {
          // A blank line: a paragraph.
          if (lineBreaks_ == 2) StartParagraph(false);
        } else if (start_ == Start::kInside && !pendingEnd_) {
          start_ = Start::kSoft;
        }
        break;
      case Kind::kParagraph: {
        const std::string_view tag = text_.substr(t.begin, t.end - t.begin);
        const bool closing = tag.starts_with("</");
        StartParagraph(closing && IsHeading(tag));
        lineBreaks_ = 0;
        lastVisible_ = nullptr;
        break;
      }
      case Kind::kSoftBlock:
        if (IsItem(text_.substr(t.begin, t.end - t.begin))) {
          itemDepth_ = std::max(0, itemDepth_ + (text_[t.begin + 1] == '/' ? -1 : 1));
        }
        endSentence();
        start_ = Start::kSoft;
        gapClean_ = false;
        lastVisible_ = nullptr;
        afterOpening_ = false;
        break;
      case Kind::kInline:
        if (t.openingTag) afterOpening_ = true;
        break;
      case Kind::kWord:
      case Kind::kNumber: {
        Start here = start_;
        size_t stretchBegin = t.begin;
        if (pendingEnd_) {
          here = spaceSinceEnd_ ? Start::kHard : Start::kInside;
          stretchBegin = endBegin_;
          if (spaceSinceEnd_) endSentence();
          pendingEnd_ = false;
        }
        const std::string_view word = text_.substr(t.begin, t.end - t.begin);
        const bool cyrillic = IsCyrillic(word[0]);
        bool restSmall = true;
        size_t capitals = 0;
        for (const char c : word) {
          if (IsCyrillicCapital(c) || (c >= 'A' && c <= 'Z')) ++capitals;
        }
        restSmall = capitals == (IsCyrillicCapital(word[0]) ? 1u : 0u);
        Word w{.begin = t.begin,
               .end = t.end,
               .lower = LowerCase(word),
               .number = t.kind == Kind::kNumber,
               .cyrillic = cyrillic,
               .capitalised = IsCyrillicCapital(word[0]) && restSmall && word.size() > 1,
               .abbreviation = capitals >= 2,
               .joined = !words_.empty() && gapClean_,
               .afterComma = !words_.empty() && gapCommas_ == 1 && !gapOtherSigns_ && gapLineBreaks_ <= 1,
               .sentence = sentence_,
               .paragraph = paragraph_};
        if (cyrillic && here == Start::kHard && IsCyrillicSmall(word[0])) {
          Add(ProofFault::kSmallLetterAtStart, stretchBegin, t.end);
        }
        if (cyrillic && here == Start::kInside && w.capitalised && !afterOpening_ && !words_.empty() &&
            words_.back().sentence == sentence_) {
          static const auto polite = WordSet(
              "вы вас вам вами ваш ваша ваше ваши вашего вашей вашему вашим вашими вашу вашем ваших вашею "
              "интернет интернета интернету интернетом интернете бог бога богу богом боге господь господа");
          const std::span<const Analysis> analyses = Morphology::Russian().Of(w.lower);
          const bool properName = std::any_of(analyses.begin(), analyses.end(), [](const Analysis& a) {
            return (a.lexeme & grammeme::kProperName) != 0;
          });
          // A noun with a capital is often a term or the name of a thing (Документ, инструмент Штамп,
          // меню Фильтры); words of a title are capitalised together (Выборочное Гауссово размывание).
          const bool noun = std::any_of(analyses.begin(), analyses.end(),
                                        [](const Analysis& a) { return a.form == FormPart::kNoun; });
          const bool titleCase =
              StartsWithCapital(text_.substr(words_.back().begin)) || NextWordCapitalised(i);
          if (!analyses.empty() && !properName && !noun && !titleCase && !polite.contains(w.lower)) {
            Add(ProofFault::kCapitalInsideSentence, words_.back().begin, t.end);
          }
        }
        words_.push_back(std::move(w));
        afterHeading_ = false;
        start_ = Start::kInside;
        afterOpening_ = false;
        gapClean_ = true;
        gapCommas_ = 0;
        gapOtherSigns_ = false;
        gapLineBreaks_ = 0;
        lineBreaks_ = 0;
        lastVisible_ = &t;
        break;
      }
      case Kind::kPunct: {
        if (IsRunPunctuation(t.c)) {
          size_t last = i;
          while (last + 1 < tokens_.size() && tokens_[last + 1].kind == Kind::kPunct &&
                 IsRunPunctuation(tokens_[last + 1].c)) {
            ++last;
          }
          PunctuationRun(i, last);
          i = last;
        } else if (IsOpening(t.c) ||
                   (t.c == '"' && (lastVisible_ == nullptr || lastVisible_->end != t.begin))) {
          afterOpening_ = true;
          if (pendingEnd_ && !spaceSinceEnd_) pendingEnd_ = false, start_ = Start::kSoft;
        } else if (IsClosing(t.c) || t.c == '"') {
          // "?»", "!)": the sentence goes on outside the quote; "1)" marks a list's item.
          if (pendingEnd_ && !spaceSinceEnd_) pendingEnd_ = false, start_ = Start::kSoft;
          if (t.c == ')' && lastVisible_ != nullptr && lastVisible_->end == t.begin && !words_.empty() &&
              (words_.back().number || words_.back().end - words_.back().begin == 1)) {
            start_ = Start::kSoft;
          }
        } else if (t.c == kEmDash || t.c == kEnDash || t.c == '-') {
          // A dash keeps the state: a line of dialogue starts with one, and a sentence goes on past it.
        } else {
          if (pendingEnd_ && !spaceSinceEnd_) pendingEnd_ = false;
          if (start_ == Start::kHard || start_ == Start::kSoft)
            start_ = Start::kSoft;
          else
            start_ = Start::kInside;
        }
        gapClean_ = false;
        if (!IsRunPunctuation(tokens_[i].c)) gapOtherSigns_ = true;
        lineBreaks_ = 0;
        if (tokens_[i].kind == Kind::kPunct && !IsRunPunctuation(tokens_[i].c)) lastVisible_ = &tokens_[i];
        break;
      }
    }
  }
}

void Reader::PunctuationRun(size_t first, size_t last) {
  std::string run;
  for (size_t k = first; k <= last; ++k) run += tokens_[k].c;
  const size_t begin = tokens_[first].begin, end = tokens_[last].end;
  const bool afterWord = lastVisible_ != nullptr && lastVisible_->end == begin &&
                         (lastVisible_->kind == Kind::kWord || lastVisible_->kind == Kind::kNumber);
  const char next = end < text_.size() ? text_[end] : ' ';
  const bool beforeWordChar = IsWordChar(next) || next == '/' || next == '\\';

  // A "." after an abbreviation, an initial or a number (т. е., А. С., 10.4.) need not end a sentence,
  // and another sign may follow it (и т. д.,). A short word of small letters that the morphology does
  // not know is an abbreviation too (пред. просмотр, фикс. длина).
  bool abbreviation = false;
  if (run[0] == '.' && afterWord && !words_.empty()) {
    const Word& w = words_.back();
    abbreviation = w.number || w.end - w.begin == 1 || Abbreviations().contains(w.lower) ||
                   (w.cyrillic && IsCyrillicSmall(text_[w.begin]) && w.end - w.begin <= 5 &&
                    Morphology::Russian().Of(w.lower).empty());
  }
  // Doubled punctuation. A run right before a word character is code or a name ("../", ":,4"), and so
  // are ".." and "::" after no word; five dots or more lead the eye along a line.
  const std::string_view marks = std::string_view(run).substr(abbreviation && run.size() > 1 ? 1 : 0);
  if (!AcceptedRun(marks) && !beforeWordChar && run.find(".....") == std::string::npos &&
      !((marks == ".." || marks == "::") && !afterWord) && marks != "...," && marks != "\x85,") {
    Add(ProofFault::kDoubledPunctuation, begin, end);
  }
  // A space before a mark that follows a word: "слово ,". A "." or ":" before a word is a name's part
  // (".bashrc", ":80"); a space before an ellipsis marks words left out.
  if (first > 0 && tokens_[first - 1].kind == Kind::kSpace && lastVisible_ != nullptr && lineBreaks_ == 0 &&
      lastVisible_->end == tokens_[first - 1].begin &&
      (lastVisible_->kind == Kind::kWord || lastVisible_->kind == Kind::kNumber) && run[0] != kEllipsis &&
      !run.starts_with("..") && !((run[0] == '.' || run[0] == ':') && beforeWordChar)) {
    size_t spaceBegin = first - 1;
    while (spaceBegin > 0 && tokens_[spaceBegin - 1].kind == Kind::kSpace) --spaceBegin;
    Add(ProofFault::kDoubledPunctuation, tokens_[spaceBegin].begin, end);
  }

  gapClean_ = false;
  lineBreaks_ = 0;
  const char lastMark = run.back();
  if (run.find_first_of("!?") != std::string::npos && run.find("..") == std::string::npos &&
      run.find(kEllipsis) == std::string::npos) {
    pendingEnd_ = true;
  } else if (run == ".") {
    // Not an end after an abbreviation, nor before a word character (a name: "debian.org").
    if (abbreviation) {
      start_ = Start::kSoft;
    } else if (!beforeWordChar) {
      pendingEnd_ = true;
    }
  } else if (lastMark == '.' || lastMark == kEllipsis || run.find("..") != std::string::npos) {
    // An ellipsis: the sentence may go on or not.
    ++sentence_;
    start_ = Start::kSoft;
  } else if (abbreviation) {
    start_ = Start::kSoft;
  } else if (lastMark == ':') {
    start_ = Start::kSoft;
  } else if (run == ",") {
    start_ = Start::kInside;
    ++gapCommas_;
  } else {
    start_ = Start::kInside;
  }
  if (run != ",") gapOtherSigns_ = true;
  if (pendingEnd_) {
    endBegin_ = begin;
    spaceSinceEnd_ = false;
  }
  lastVisible_ = &tokens_[last];
}

void Reader::ReadWords() {
  RepeatedWords();
  Prepositions();
  Agreement();
  RelativeAgreement();
}

void Reader::RepeatedWords() {
  constexpr size_t kWindow = 6;
  for (size_t i = 1; i < words_.size(); ++i) {
    const Word& w = words_[i];
    if (!w.cyrillic || w.lower.size() < 3 || IsFunctionWord(w.lower)) continue;
    // Within one clause: words apart from each other by a sign are mostly a list or a new thought.
    for (size_t j = i; j-- > 0 && i - j < kWindow;) {
      if (!words_[j + 1].joined || words_[j].sentence != w.sentence) break;
      if (words_[j].lower != w.lower) continue;
      // A function word between the two mostly makes them parallel (точек чёрного и точек белого,
      // параметры похожи на параметры): a figure of the text, not a slip.
      const bool parallel = std::any_of(words_.begin() + static_cast<ptrdiff_t>(j) + 1,
                                        words_.begin() + static_cast<ptrdiff_t>(i),
                                        [](const Word& between) { return IsFunctionWord(between.lower); });
      if (!parallel) Add(ProofFault::kRepeatedWord, words_[j].begin, w.end);
      break;
    }
  }
}

// The fault of a preposition «о», «об», «обо», «в», «во», «с», «со» before "next", a lower-cased word
// that starts with a Russian letter. Only the forms that no reading makes right: «об» stands before a
// consonant too (об стену), «во» and «со» before many words by custom (во время, со временем).
std::optional<ProofFault> PrepositionFault(std::string_view preposition, std::string_view next) {
  static const std::string o = FromUtf8("о"), ob = FromUtf8("об"), obo = FromUtf8("обо"), v = FromUtf8("в"),
                           vo = FromUtf8("во"), s = FromUtf8("с"), so = FromUtf8("со");
  static const auto oboWords = WordSet("всё всём всем все всех вся мне что чём что-то");
  static const auto sAll = WordSet("мной мною всеми всем всех всей всего всею всё все всю вся");
  static const std::string vLetters = FromUtf8("вф"), sLetters = FromUtf8("сзшж"),
                           soLetters = FromUtf8("сзшжщ");
  const char first = next[0];
  const bool consonantPair = next.size() > 1 && IsRussianConsonant(next[1]);
  if (preposition == o) {
    static const std::string vowels = FromUtf8("аиоуэ");
    if (vowels.find(first) != std::string::npos) return ProofFault::kPrepositionO;
  } else if (preposition == ob) {
    if (next == FromUtf8("мне")) return ProofFault::kPrepositionO;
  } else if (preposition == obo) {
    if (IsRussianVowel(first) && !oboWords.contains(std::string(next))) return ProofFault::kPrepositionO;
  } else if (preposition == v) {
    if ((vLetters.find(first) != std::string::npos && consonantPair) || next == FromUtf8("мне") ||
        next == FromUtf8("что")) {
      return ProofFault::kPrepositionV;
    }
  } else if (preposition == vo) {
    // «Во имя», «во избежание», «во исполнение»: the vowels «во» stands before.
    if (IsRussianVowel(first)) {
      if (!StartsWithAny(next, {"им", "изб", "изм", "исп", "иск", "ист", "огр"}))
        return ProofFault::kPrepositionV;
    } else if (IsRussianConsonant(first) && vLetters.find(first) == std::string::npos && next.size() > 1 &&
               IsRussianVowel(next[1])) {
      return ProofFault::kPrepositionV;
    }
  } else if (preposition == s) {
    if ((sLetters.find(first) != std::string::npos && consonantPair) || sAll.contains(std::string(next))) {
      return ProofFault::kPrepositionS;
    }
  } else if (preposition == so) {
    if (IsRussianVowel(first)) return ProofFault::kPrepositionS;
    if (IsRussianConsonant(first) && soLetters.find(first) == std::string::npos && next.size() > 1 &&
        IsRussianVowel(next[1]) && next != FromUtf8("товарищи")) {
      return ProofFault::kPrepositionS;
    }
  }
  return std::nullopt;
}

void Reader::Prepositions() {
  for (size_t i = 0; i + 1 < words_.size(); ++i) {
    const Word &preposition = words_[i], &next = words_[i + 1];
    if (!preposition.cyrillic || preposition.lower.size() > 3 || !next.joined || !next.cyrillic ||
        next.abbreviation) {
      continue;
    }
    if (const auto fault = PrepositionFault(preposition.lower, next.lower)) {
      Add(*fault, preposition.begin, next.end);
    }
  }
}

bool AllOf(std::span<const Analysis> analyses, FormPart a, FormPart b = FormPart::kOther) {
  return !analyses.empty() && std::all_of(analyses.begin(), analyses.end(), [&](const Analysis& x) {
    return x.form == a || (b != FormPart::kOther && x.form == b);
  });
}

uint8_t CasesOf(std::span<const Analysis> analyses) {
  uint8_t cases = 0;
  for (const Analysis& a : analyses)
    cases |= agreement::SingularCases(a.agreement) | agreement::PluralCases(a.agreement);
  return cases;
}

void Reader::Agreement() {
  using namespace agreement;
  const Morphology& morphology = Morphology::Russian();
  for (size_t i = 0; i + 1 < words_.size(); ++i) {
    const Word &modifier = words_[i], &noun = words_[i + 1];
    // «С которым изображение было загружено»: «который» opens a clause, it does not qualify the noun.
    // A compound noun (кнопка-переключатель) may take its gender from either part.
    if (!modifier.cyrillic || !noun.joined || !noun.cyrillic || noun.abbreviation ||
        modifier.lower.starts_with(FromUtf8("котор")) || noun.lower.find('-') != std::string::npos) {
      continue;
    }
    const std::span<const Analysis> m = morphology.Of(modifier.lower);
    if (!AllOf(m, FormPart::kFullAdjective, FormPart::kFullParticiple)) continue;
    const std::span<const Analysis> n = morphology.Of(noun.lower);
    if (!AllOf(n, FormPart::kNoun)) continue;
    // «Два новых стола»: after 2, 3, 4 the adjective is a plural genitive, the noun a singular one.
    if (i > 0 && modifier.joined) {
      const Word& before = words_[i - 1];
      const std::span<const Analysis> b = morphology.Of(before.lower);
      if (before.number || std::any_of(b.begin(), b.end(), [](const Analysis& a) {
            return a.partOfSpeech == PartOfSpeech::kNumeral;
          })) {
        continue;
      }
    }
    bool agree = false, sameNumberCase = false, participle = false;
    for (const Analysis& a : m) {
      participle = participle || a.form == FormPart::kFullParticiple;
      for (const Analysis& b : n) {
        agree = agree || Agree(a, b);
        sameNumberCase = sameNumberCase || (SingularCases(a.agreement) & SingularCases(b.agreement)) ||
                         (PluralCases(a.agreement) & PluralCases(b.agreement));
      }
    }
    if (agree) continue;
    // The noun may be the word's object rather than its noun: a participle governs as its verb does
    // (использующая библиотеку, созданный автором), and some adjectives govern a case (равный нулю,
    // полный воды). Only a noun that shares a case and number with the word, or stands in none of those
    // cases, is the word's own.
    const uint8_t governed = (1 << kGenitive) | (1 << kDative) | (1 << kInstrumental);
    const uint8_t cases = CasesOf(n);
    if (participle && (cases & (governed | (1 << kAccusative)))) continue;
    if (!sameNumberCase && (cases & governed)) continue;
    // «Сделать активным изображение»: an instrumental adjective is a predicate's part, not the noun's.
    uint8_t singular = 0, plural = 0;
    for (const Analysis& a : m) singular |= SingularCases(a.agreement), plural |= PluralCases(a.agreement);
    const bool predicative = (singular | plural) != 0 && (singular & ~(1 << kInstrumental)) == 0 &&
                             (plural & ~((1 << kInstrumental) | (1 << kDative))) == 0;
    if (predicative && !(cases & (1 << kInstrumental))) continue;
    // «Исходный и новый профили», «активные кисть, текстура и градиент»: one adjective of several
    // before a plural noun, or a plural one before several nouns.
    if (!sameNumberCase && (Coordinated(i, -1) || Coordinated(i + 1, +1))) continue;
    Add(ProofFault::kAgreement, modifier.begin, noun.end);
  }
}

// The singular genders (bits 1 << Gender) and the plural (bit 8) of a set of analyses.
uint8_t GenderNumbers(std::span<const Analysis> analyses, FormPart part) {
  using namespace agreement;
  uint8_t bits = 0;
  for (const Analysis& a : analyses) {
    if (a.form != part) continue;
    for (const Gender g : {kMasculine, kFeminine, kNeuter})
      if (HasGender(a.agreement, g)) bits |= 1 << g;
    if (HasPlural(a.agreement)) bits |= 8;
  }
  return bits;
}

void Reader::RelativeAgreement() {
  static const std::string relative = FromUtf8("котор");
  const Morphology& morphology = Morphology::Russian();
  for (size_t i = 1; i < words_.size(); ++i) {
    const Word& which = words_[i];
    if (!which.lower.starts_with(relative)) continue;
    const uint8_t whichBits = GenderNumbers(morphology.Of(which.lower), FormPart::kFullAdjective);
    if (whichBits == 0) continue;
    // "..., который" or "..., в котором": the noun is the last word before the comma.
    size_t k = i - 1;
    if (!which.afterComma) {
      const std::span<const Analysis> p = morphology.Of(words_[k].lower);
      // Its likeliest analysis: «в» is also a letter's name and an abbreviation.
      const bool preposition = !p.empty() && p.front().partOfSpeech == PartOfSpeech::kPreposition;
      if (!preposition || !which.joined || !words_[k].afterComma || k == 0) continue;
      --k;
    }
    // The noun phrase before the comma, read backwards: its nouns («версия пакета, которая» may be
    // either's), with their adjectives and prepositions. A pronoun, a numeral, an unknown word or an
    // adjective standing as a noun (каждый из них) may be what «который» stands for: then nothing.
    const size_t nearest = k;
    uint8_t nounBits = 0;
    bool unsure = false, rightIsNoun = false;
    for (size_t steps = 0;; ++steps) {
      const std::span<const Analysis> a = morphology.Of(words_[k].lower);
      if (a.empty() || !words_[k].cyrillic) {
        unsure = steps == 0 || words_[k].number || !words_[k].cyrillic || a.empty();
        break;
      }
      if (AllOf(a, FormPart::kNoun)) {
        nounBits |= GenderNumbers(a, FormPart::kNoun);
        rightIsNoun = true;
      } else if (AllOf(a, FormPart::kFullAdjective, FormPart::kFullParticiple)) {
        if (!rightIsNoun) {
          unsure = true;
          break;
        }
        rightIsNoun = false;
      } else if (std::all_of(a.begin(), a.end(), [](const Analysis& x) {
                   return x.partOfSpeech == PartOfSpeech::kPreposition;
                 })) {
        rightIsNoun = false;
      } else {
        // The phrase ends at a verb or an adverb; a conjunction may join it to another noun (рисованием
        // или правкой, которые), and a pronoun or a numeral may be what «который» stands for.
        unsure = steps == 0 || !std::all_of(a.begin(), a.end(), [](const Analysis& x) {
                   return (x.partOfSpeech == PartOfSpeech::kVerb && x.form != FormPart::kFullParticiple) ||
                          x.partOfSpeech == PartOfSpeech::kAdverb;
                 });
        break;
      }
      if (steps == 5) unsure = true;
      if (k == 0 || !words_[k].joined || steps == 5) break;
      --k;
    }
    if (unsure || nounBits == 0 || (nounBits & whichBits)) continue;
    Add(ProofFault::kRelativeAgreement, words_[nearest].begin, which.end);
  }
}

}  // namespace

std::string_view ProofFaultName(ProofFault fault) {
  switch (fault) {
    case ProofFault::kRepeatedWord:
      return "повтор слова";
    case ProofFault::kDoubledSpace:
      return "двойной пробел";
    case ProofFault::kDoubledPunctuation:
      return "двойной знак препинания";
    case ProofFault::kSmallLetterAtStart:
      return "строчная буква в начале предложения";
    case ProofFault::kCapitalInsideSentence:
      return "заглавная буква внутри предложения";
    case ProofFault::kPrepositionO:
      return "о/об";
    case ProofFault::kPrepositionV:
      return "в/во";
    case ProofFault::kPrepositionS:
      return "с/со";
    case ProofFault::kAgreement:
      return "согласование";
    case ProofFault::kRelativeAgreement:
      return "согласование «который»";
  }
  return "";
}

std::vector<ProofFinding> Proofread(std::string_view text, const ProofreadOptions& options) {
  std::vector<ProofFinding> findings = Reader(text).Findings();
  if (options.scope == ProofScope::kPieceEdges) {
    const std::span<const size_t> edges = options.pieceEdges;
    std::erase_if(findings, [&](const ProofFinding& f) {
      const auto edge = std::lower_bound(edges.begin(), edges.end(), f.offset);
      return edge == edges.end() || *edge > f.offset + f.length;
    });
  }
  std::stable_sort(findings.begin(), findings.end(), [](const ProofFinding& a, const ProofFinding& b) {
    return a.offset != b.offset ? a.offset < b.offset : a.fault < b.fault;
  });
  return findings;
}

std::vector<size_t> PieceEdges(std::span<const std::string_view> pieces) {
  std::vector<size_t> edges;
  size_t at = 0;
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    at += pieces[i].size();
    edges.push_back(at);
  }
  return edges;
}

}  // namespace tavrelo
