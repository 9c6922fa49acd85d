#include "similarity/HtmlToText.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <string_view>

#include "base/Cp1251.h"
#include "similarity/HtmlElements.h"
#include "similarity/SimpleHtml.h"

namespace tavrelo {
namespace {

bool IsOneOf(const xmlChar* name, const auto& names) {
  return html::IsListed(names, reinterpret_cast<const char*>(name));
}

// Both paths read the sanitised text.
std::string Sanitise(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = SanitisedByte(c);
  return out;
}

// The parser's events turned into visible text. No tree is built: a tree stops at a nesting depth of
// 256 and gives nothing at all beyond it, events go on at any depth.
struct Collector {
  std::string utf8;
  int hidden = 0;  // inside head, script, style and the like

  static Collector& Of(void* context) {
    return *static_cast<Collector*>(static_cast<htmlParserCtxtPtr>(context)->_private);
  }
  static void Start(void* context, const xmlChar* name, const xmlChar**) {
    Collector& c = Of(context);
    if (IsOneOf(name, html::kHiddenElements)) ++c.hidden;
    if (IsOneOf(name, html::kBlockElements)) c.utf8 += '\n';
  }
  static void End(void* context, const xmlChar* name) {
    Collector& c = Of(context);
    if (IsOneOf(name, html::kHiddenElements) && c.hidden > 0) --c.hidden;
    if (IsOneOf(name, html::kBlockElements)) c.utf8 += '\n';
  }
  static void Characters(void* context, const xmlChar* text, int size) {
    Collector& c = Of(context);
    if (c.hidden == 0) c.utf8.append(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
  }
  static void Quiet(void*, const char*, ...) {}
};

bool HasMarkup(const std::string& text) {
  return text.find('<') != std::string::npos || text.find('&') != std::string::npos;
}

// The text of a sanitised document by libxml2, in UTF-8 and back.
std::string ParseWithLibxml(const std::string& text) {
  // The parser's global tables must be set up once before any thread parses.
  static std::once_flag initialised;
  std::call_once(initialised, [] { xmlInitParser(); });
  // Converted here, not by the parser: its converter stops at the one byte the code page leaves unassigned.
  const std::string utf8 = ToUtf8(text);

  htmlSAXHandler sax{};
  sax.startElement = &Collector::Start;
  sax.endElement = &Collector::End;
  sax.characters = &Collector::Characters;
  sax.ignorableWhitespace = &Collector::Characters;
  sax.warning = &Collector::Quiet;
  sax.error = &Collector::Quiet;
  sax.fatalError = &Collector::Quiet;
  Collector collector;
  collector.utf8.reserve(utf8.size());
  htmlParserCtxtPtr parser =
      htmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, nullptr, XML_CHAR_ENCODING_UTF8);
  if (parser == nullptr) return {};
  parser->_private = &collector;
  htmlCtxtUseOptions(parser, HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                 HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC);
  // In pieces: the parser moves what it has not read yet to the front of its buffer as it goes, which
  // with one piece of megabytes costs far more than the parsing.
  constexpr size_t kPiece = 64 * 1024;
  for (size_t at = 0; at < utf8.size(); at += kPiece) {
    const size_t size = std::min(kPiece, utf8.size() - at);
    htmlParseChunk(parser, utf8.data() + at, static_cast<int>(size), 0);
  }
  htmlParseChunk(parser, nullptr, 0, 1);
  htmlFreeParserCtxt(parser);
  const std::string& visible = collector.utf8;
  std::string result = FromUtf8(visible);
  std::replace(result.begin(), result.end(), '\r', '\n');
  return result;
}

}  // namespace

std::string HtmlToText(std::string_view html) {
  std::string text = Sanitise(html);
  if (!HasMarkup(text)) return text;
  // Most copies are plain HTML, read here straight from their own bytes; the rest go to the parser.
  if (std::optional<std::string> simple = SimpleHtmlToText(text)) return std::move(*simple);
  return ParseWithLibxml(text);
}

namespace detail {

std::string LibxmlHtmlToText(std::string_view html) {
  std::string text = Sanitise(html);
  if (!HasMarkup(text)) return text;
  return ParseWithLibxml(text);
}

}  // namespace detail
}  // namespace tavrelo
