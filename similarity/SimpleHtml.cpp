#include "similarity/SimpleHtml.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "base/Cp1251.h"
#include "similarity/HtmlCharacters.h"
#include "similarity/HtmlElements.h"

namespace tavrelo {
namespace {

using html::AsciiLower;
using html::IsAsciiDigit;
using html::IsAsciiLetter;
using Element = html::PlainElement;
using Kind = html::PlainKind;

const Element* FindElement(std::string_view name) {
  auto it = std::lower_bound(html::kPlainElements.begin(), html::kPlainElements.end(), name,
                             [](const Element& e, std::string_view n) { return e.name < n; });
  return it != html::kPlainElements.end() && it->name == name ? &*it : nullptr;
}

// Named references to the characters of the code page that texts use most. Sorted.
struct Entity {
  std::string_view name;
  char32_t codePoint;
};
constexpr std::array<Entity, 13> kEntities = {{
    {"amp", U'&'},
    {"bull", U'\u2022'},
    {"copy", U'\u00A9'},
    {"gt", U'>'},
    {"hellip", U'\u2026'},
    {"laquo", U'\u00AB'},
    {"ldquo", U'\u201C'},
    {"lt", U'<'},
    {"mdash", U'\u2014'},
    {"nbsp", U'\u00A0'},
    {"ndash", U'\u2013'},
    {"quot", U'"'},
    {"raquo", U'\u00BB'},
}};

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}
// "<", "&" and the unassigned byte: where plain text stops. (find_first_of would search the three
// characters once for every character of the text.)
bool IsMarkup(char c) {
  return c == '<' || c == '&' || c == '\x98';
}

class Reader {
 public:
  Reader(std::string_view html, std::vector<HtmlTextMark>* marks) : html_(html), marks_(marks) {
    out_.reserve(html.size());
  }

  std::optional<std::string> Read() {
    while (at_ < html_.size()) {
      // Plain text up to the next markup is copied as it is.
      if (marks_ != nullptr) marks_->push_back({at_, out_.size(), true});
      size_t end = at_;
      while (end < html_.size() && !IsMarkup(html_[end])) ++end;
      const std::string_view text = html_.substr(at_, end - at_);
      // Text right inside a list is put into an item by the parser.
      if (!open_.empty() && open_.back()->kind == Kind::kList &&
          text.find_first_not_of(" \t\n") != std::string_view::npos) {
        return std::nullopt;
      }
      out_.append(text);
      at_ = end;
      if (at_ == html_.size()) break;
      const char c = html_[at_];
      // The one byte the code page leaves unassigned is a control character to the parser.
      if (c == '\x98') return std::nullopt;
      if (marks_ != nullptr) marks_->push_back({at_, out_.size(), false});
      if (!(c == '<' ? Tag() : Reference())) return std::nullopt;
    }
    return std::move(out_);
  }

 private:
  // "<name attributes>", "<name/>" or "</name>".
  bool Tag() {
    size_t i = at_ + 1;
    const bool closing = i < html_.size() && html_[i] == '/';
    if (closing) ++i;
    const size_t nameStart = i;
    while (i < html_.size() && (IsAsciiLetter(html_[i]) || (i > nameStart && IsAsciiDigit(html_[i])))) ++i;
    if (i == nameStart || i - nameStart > 10) return false;
    std::string name(html_.substr(nameStart, i - nameStart));
    for (char& ch : name) ch = AsciiLower(ch);
    const Element* element = FindElement(name);
    if (element == nullptr) return false;
    bool selfClosing = false;
    if (!SkipAttributes(i, closing, selfClosing)) return false;
    return closing ? End(*element) : Start(*element, selfClosing);
  }

  // Attributes up to ">" (and a "/" before it): name, or name=value with the value quoted or bare.
  bool SkipAttributes(size_t& i, bool closing, bool& selfClosing) {
    for (;;) {
      const size_t before = i;
      while (i < html_.size() && IsBlank(html_[i])) ++i;
      if (i >= html_.size()) return false;
      const char c = html_[i];
      if (c == '>') {
        at_ = i + 1;
        return true;
      }
      if (c == '/' && i + 1 < html_.size() && html_[i + 1] == '>' && !closing) {
        selfClosing = true;
        at_ = i + 2;
        return true;
      }
      if (closing || i == before || !IsAsciiLetter(c)) return false;
      while (i < html_.size() && (IsAsciiLetter(html_[i]) || IsAsciiDigit(html_[i]) || html_[i] == '-')) ++i;
      if (i < html_.size() && html_[i] == '=') {
        ++i;
        if (i >= html_.size()) return false;
        const char quote = html_[i];
        if (quote == '"' || quote == '\'') {
          const size_t close = html_.find(quote, i + 1);
          if (close == std::string_view::npos) return false;
          const std::string_view value = html_.substr(i + 1, close - i - 1);
          if (value.find_first_of("<&") != std::string_view::npos) return false;
          i = close + 1;
        } else {
          const size_t valueStart = i;
          while (i < html_.size() && (IsAsciiLetter(html_[i]) || IsAsciiDigit(html_[i]) ||
                                      std::string_view("-_.:/#%").find(html_[i]) != std::string_view::npos)) {
            ++i;
          }
          if (i == valueStart) return false;
        }
      }
    }
  }

  bool Start(const Element& e, bool selfClosing) {
    const Kind top = open_.empty() ? Kind::kContainer : open_.back()->kind;
    const bool block = html::IsPlainBlock(e.kind);
    // The parser closes an open paragraph or inline element when a block starts inside it, puts list
    // items in lists, and closes an item when the next begins: such documents are left to it.
    if (block && e.kind != Kind::kBreak && (top == Kind::kInline || top == Kind::kParagraph)) return false;
    if (e.kind == Kind::kListItem && top != Kind::kList) return false;
    if (e.kind != Kind::kListItem && top == Kind::kList) return false;
    if (e.kind == Kind::kInline && e.name == "a" &&
        std::any_of(open_.begin(), open_.end(), [](const Element* o) { return o->name == "a"; })) {
      return false;
    }
    if (block) out_ += '\n';
    if (e.kind == Kind::kBreak || e.kind == Kind::kImage) return true;
    if (selfClosing) {
      if (block) out_ += '\n';
      return true;
    }
    if (open_.size() >= 200) return false;
    open_.push_back(&e);
    return true;
  }

  bool End(const Element& e) {
    if (open_.empty() || open_.back() != &e) return false;
    open_.pop_back();
    if (html::IsPlainBlock(e.kind)) out_ += '\n';
    return true;
  }

  // "&name;", "&#digits;" or "&#xhex;".
  bool Reference() {
    const size_t semicolon = html_.find(';', at_ + 1);
    if (semicolon == std::string_view::npos || semicolon - at_ > 10) return false;
    const std::string_view body = html_.substr(at_ + 1, semicolon - at_ - 1);
    char32_t codePoint = 0;
    if (body.size() >= 2 && body[0] == '#') {
      const bool hex = body[1] == 'x' || body[1] == 'X';
      const std::string_view digits = body.substr(hex ? 2 : 1);
      if (digits.empty() || digits.size() > 6) return false;
      for (char d : digits) {
        int value;
        if (IsAsciiDigit(d)) {
          value = d - '0';
        } else if (hex && ((d >= 'a' && d <= 'f') || (d >= 'A' && d <= 'F'))) {
          value = AsciiLower(d) - 'a' + 10;
        } else {
          return false;
        }
        codePoint = codePoint * (hex ? 16 : 10) + static_cast<char32_t>(value);
      }
      // Controls, the C1 range (which browsers read as Windows-1252), surrogates and beyond Unicode are
      // the parser's to judge.
      if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0) ||
          (codePoint >= 0xD800 && codePoint < 0xE000) || codePoint > 0x10FFFF) {
        return false;
      }
    } else {
      auto it = std::lower_bound(kEntities.begin(), kEntities.end(), body,
                                 [](const Entity& e, std::string_view n) { return e.name < n; });
      if (it == kEntities.end() || it->name != body) return false;
      codePoint = it->codePoint;
    }
    out_ += Cp1251Of(codePoint);
    at_ = semicolon + 1;
    return true;
  }

  std::string_view html_;
  std::vector<HtmlTextMark>* marks_;
  size_t at_ = 0;
  std::string out_;
  std::vector<const Element*> open_;
};

}  // namespace

std::optional<std::string> SimpleHtmlToText(std::string_view html, std::vector<HtmlTextMark>* marks) {
  return Reader(html, marks).Read();
}

}  // namespace tavrelo
