#pragma once

// Writes the accepted copies of a generation run into the articles folder: as text or as HTML pages, each
// in its own file ("0.txt", "7.html") or all appended to "articles.txt" / "articles.html", optionally each
// as a single line.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "base/FileAppend.h"
#include "base/ProgramFolder.h"
#include "base/Random.h"
#include "base/TextEncoding.h"
#include "macros/MacroSet.h"
#include "macros/Variants.h"

namespace tavrelo {

// Every CR LF pair becomes two blanks; a lone CR or LF stays.
std::string ToOneLine(std::string_view text);

// Title, description, keywords and footer of the page of one copy.
struct HtmlFrame {
  std::string title, description, keywords, footer;
};

// The frame of copy k: the variant of "html-title", "html-desc", "html-keys" and "html-footer" for k
// (no capital, references inside left alone), or the built-in default when the macro is missing.
HtmlFrame HtmlFrameFor(const MacroSet& macros, const VariantsTable& table, int64_t k, Random& random);

// Whether HtmlFrameFor draws from the random generator: a frame macro in random order with variants.
bool FrameDrawsRandom(const MacroSet& macros, const VariantsTable& table);

// The whole page: the frame lines with the copy in the body. The Content-Type line names "charset" as the
// page will be written: windows-1251, or utf-8 for TextEncoding::kUtf8.
std::string HtmlPage(std::string_view copy, const HtmlFrame& frame,
                     TextEncoding charset = TextEncoding::kCp1251);

struct ArticleOptions {
  bool saveOne = false;  // all copies in one file
  bool oneLine = false;  // each article as one line
  // The bytes written: Windows-1251 as built, or converted to UTF-8 (without a byte order mark, which
  // would land in the middle of an all-in-one file).
  TextEncoding encoding = TextEncoding::kCp1251;
};

// The file text of one accepted copy, ready to be stored.
struct Article {
  std::string text;
  int64_t k = 0;
  std::string_view extension;  // ".txt" or ".html"
};

class ArticleWriter {
 public:
  // "folder" is the articles folder; it is created when the first copy is written. "macros", "table" and
  // "random" must outlive the writer.
  ArticleWriter(std::filesystem::path folder, ArticleOptions options, const MacroSet& macros,
                const VariantsTable& table, Random& random);
  ~ArticleWriter();

  // An accepted copy as text, or as an HTML page whose frame Prepare draws from the random generator (so in
  // copy order, also when nothing is written).
  Article Prepare(std::string_view copy, int64_t k, bool html);
  // An article is written whole or not at all: its own file through a temporary file (see WriteOutputFile),
  // or appended to the all-in-one file, which a failure cuts back to its last whole article. Before the
  // first one, what a killed run left in the folder goes (see RemoveStaleTemporaries). Throws IoError
  // naming the copy and the file when the file cannot be written; files written before stay.
  void Store(Article article);

 private:
  std::filesystem::path folder_;
  ArticleOptions options_;
  bool folderSwept_ = false;  // the folder made and what a killed run left removed
  std::unique_ptr<WholeAppends> allInOne_;
  const MacroSet& macros_;
  const VariantsTable& table_;
  Random& random_;
};

}  // namespace tavrelo
