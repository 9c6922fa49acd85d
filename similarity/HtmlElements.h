#pragma once

// The HTML elements that the readers of markup treat in their own ways, listed once. HtmlToText's full
// path (libxml2) separates words at block elements and drops hidden ones; its plain path (SimpleHtml)
// reads a few elements itself and leaves every other document to the full path, so it must treat each of
// them as the full path does: the compiler checks that below. Names are lower case; lists are sorted, for
// a binary search.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace tavrelo::html {

// Elements whose boundaries separate words (the rest, such as <b> or <span>, join the text around them).
inline constexpr std::array<std::string_view, 44> kBlockElements = {
    "address", "article", "aside",   "blockquote", "body", "br",  "caption",  "center",     "dd",
    "details", "dialog",  "dir",     "div",        "dl",   "dt",  "fieldset", "figcaption", "figure",
    "footer",  "form",    "h1",      "h2",         "h3",   "h4",  "h5",       "h6",         "header",
    "hr",      "html",    "li",      "main",       "menu", "nav", "ol",       "option",     "p",
    "pre",     "section", "summary", "table",      "td",   "th",  "tr",       "ul"};

// Elements whose content is never shown.
inline constexpr std::array<std::string_view, 6> kHiddenElements = {"head",  "noscript", "script",
                                                                    "style", "template", "title"};

// Elements whose content is code up to their closing tag, so that a "<" inside it opens no tag: markup
// to the synonym finder (MarkupMask).
inline constexpr std::array<std::string_view, 2> kCodeElements = {"script", "style"};

// How the plain path reads an element.
enum class PlainKind : uint8_t {
  kInline,     // joins the text around it
  kParagraph,  // a block that holds inline content only: the parser closes it when a block starts
  kContainer,  // a block that may hold blocks
  kListItem,   // a block directly inside a list, never inside another item
  kList,
  kBreak,  // <br>: a void block boundary
  kImage,  // <img>: a void inline element
};

// True for the kinds whose start and end are block boundaries, where the plain path writes LF.
constexpr bool IsPlainBlock(PlainKind kind) {
  return kind != PlainKind::kInline && kind != PlainKind::kImage;
}

struct PlainElement {
  std::string_view name;
  PlainKind kind;
};

// The elements the plain path reads; a document with any other goes to the full path.
inline constexpr std::array<PlainElement, 35> kPlainElements = {{
    {"a", PlainKind::kInline},          {"abbr", PlainKind::kInline},
    {"article", PlainKind::kContainer}, {"b", PlainKind::kInline},
    {"big", PlainKind::kInline},        {"blockquote", PlainKind::kContainer},
    {"br", PlainKind::kBreak},          {"cite", PlainKind::kInline},
    {"code", PlainKind::kInline},       {"div", PlainKind::kContainer},
    {"em", PlainKind::kInline},         {"font", PlainKind::kInline},
    {"footer", PlainKind::kContainer},  {"h1", PlainKind::kParagraph},
    {"h2", PlainKind::kParagraph},      {"h3", PlainKind::kParagraph},
    {"h4", PlainKind::kParagraph},      {"h5", PlainKind::kParagraph},
    {"h6", PlainKind::kParagraph},      {"header", PlainKind::kContainer},
    {"i", PlainKind::kInline},          {"img", PlainKind::kImage},
    {"li", PlainKind::kListItem},       {"mark", PlainKind::kInline},
    {"ol", PlainKind::kList},           {"p", PlainKind::kParagraph},
    {"s", PlainKind::kInline},          {"section", PlainKind::kContainer},
    {"small", PlainKind::kInline},      {"span", PlainKind::kInline},
    {"strong", PlainKind::kInline},     {"sub", PlainKind::kInline},
    {"sup", PlainKind::kInline},        {"u", PlainKind::kInline},
    {"ul", PlainKind::kList},
}};

// True when "name" is in "sortedNames".
constexpr bool IsListed(const auto& sortedNames, std::string_view name) {
  return std::binary_search(sortedNames.begin(), sortedNames.end(), name);
}

static_assert(std::is_sorted(kBlockElements.begin(), kBlockElements.end()));
static_assert(std::is_sorted(kHiddenElements.begin(), kHiddenElements.end()));
static_assert(std::is_sorted(kCodeElements.begin(), kCodeElements.end()));
static_assert(std::is_sorted(kPlainElements.begin(), kPlainElements.end(),
                             [](const PlainElement& a, const PlainElement& b) { return a.name < b.name; }));

// The plain path's elements are a subset of what the full path treats the same way: a block of the plain
// path is a block element of the full path and an inline one is not, and none of them is hidden.
static_assert(std::all_of(kPlainElements.begin(), kPlainElements.end(),
                          [](const PlainElement& e) {
                            return IsPlainBlock(e.kind) == IsListed(kBlockElements, e.name) &&
                                   !IsListed(kHiddenElements, e.name);
                          }),
              "the plain path would give other words than the full parser");

}  // namespace tavrelo::html
