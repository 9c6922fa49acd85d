#include "similarity/HtmlToText.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>

#include "project/Cp1251.h"

namespace tavrelo {
namespace {

// Elements whose boundaries separate words (the rest, such as <b> or <span>, join the text around them).
// Sorted, for a binary search.
constexpr std::array<std::string_view, 44> kBlockElements = {
    "address", "article", "aside",   "blockquote", "body", "br",  "caption",  "center",     "dd",
    "details", "dialog",  "dir",     "div",        "dl",   "dt",  "fieldset", "figcaption", "figure",
    "footer",  "form",    "h1",      "h2",         "h3",   "h4",  "h5",       "h6",         "header",
    "hr",      "html",    "li",      "main",       "menu", "nav", "ol",       "option",     "p",
    "pre",     "section", "summary", "table",      "td",   "th",  "tr",       "ul"};

// Elements whose content is never shown. Sorted.
constexpr std::array<std::string_view, 6> kHiddenElements = {"head",  "noscript", "script",
                                                             "style", "template", "title"};

static_assert(std::is_sorted(kBlockElements.begin(), kBlockElements.end()));
static_assert(std::is_sorted(kHiddenElements.begin(), kHiddenElements.end()));

bool IsOneOf(const xmlChar* name, const auto& names) {
  return std::binary_search(names.begin(), names.end(),
                            std::string_view(reinterpret_cast<const char*>(name)));
}

struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// Control characters other than tab and line breaks are invalid in HTML, and the parser may drop them,
// which would join the words around them. Both paths turn them into blanks first.
std::string Sanitise(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    auto b = static_cast<unsigned char>(c);
    if ((b < 0x20 && c != '\t' && c != '\n' && c != '\r') || b == 0x7F) c = ' ';
    if (c == '\r') c = '\n';
  }
  return out;
}

// Walks the tree without recursion, so that deeply nested documents cannot exhaust the stack.
void CollectText(xmlNode* root, std::string& utf8) {
  xmlNode* node = root;
  while (node != nullptr) {
    bool descend = false;
    if (node->type == XML_ELEMENT_NODE) {
      if (IsOneOf(node->name, kHiddenElements)) {
        descend = false;
      } else {
        if (IsOneOf(node->name, kBlockElements)) utf8 += '\n';
        descend = node->children != nullptr;
      }
    } else if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
      if (node->content != nullptr) utf8 += reinterpret_cast<const char*>(node->content);
    }
    if (descend) {
      node = node->children;
      continue;
    }
    // Leave every finished element; a block element ends with a break as well.
    while (node != nullptr && node != root && node->next == nullptr) {
      node = node->parent;
      if (node != nullptr && node->type == XML_ELEMENT_NODE && IsOneOf(node->name, kBlockElements))
        utf8 += '\n';
    }
    if (node == nullptr || node == root) break;
    node = node->next;
  }
}

}  // namespace

std::string HtmlToText(std::string_view html) {
  std::string text = Sanitise(html);
  if (text.find('<') == std::string::npos && text.find('&') == std::string::npos) return text;

  // The parser's global tables must be set up once before any thread parses.
  static std::once_flag initialised;
  std::call_once(initialised, [] { xmlInitParser(); });
  // Converted here, not by the parser: its converter stops at the one byte the code page leaves unassigned.
  const std::string utf8 = ToUtf8(text);
  std::unique_ptr<xmlDoc, DocFree> doc(
      htmlReadMemory(utf8.data(), static_cast<int>(utf8.size()), nullptr, "UTF-8",
                     HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET |
                         HTML_PARSE_IGNORE_ENC));
  if (!doc) return {};
  xmlNode* root = xmlDocGetRootElement(doc.get());
  if (root == nullptr) return {};
  std::string visible;
  visible.reserve(utf8.size());
  CollectText(root, visible);
  std::string result = FromUtf8(visible);
  std::replace(result.begin(), result.end(), '\r', '\n');
  return result;
}

}  // namespace tavrelo
