/*
 * Turns a finished copy into the text of a file and puts it on disk, in two steps. Prepare wraps
 * the copy in a page when HTML is wanted, taking the frame from the macro variants and the shared
 * random generator, so its calls must come in copy order. Store draws nothing: it makes the folder
 * ready once, applies the one-line and encoding options, then writes a separate file or appends to
 * the common one. Text stays in Windows-1251 until Store converts it.
 */
#include "generation/ArticleWriter.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "base/Cp1251.h"
#include "base/Errors.h"
#include "base/FileReplace.h"
#include "base/TemporaryFiles.h"
#include "base/TextFile.h"

namespace tavrelo {

std::string ToOneLine(std::string_view text) {
  std::string out(text);
  // Comparing i + 1 rather than size() - 1 keeps an empty text from wrapping around. The length
  // never changes, so "a", CR, LF, "b" becomes "a", two blanks, "b" in place.
  for (size_t i = 0; i + 1 < out.size(); ++i) {
    if (out[i] == '\r' && out[i + 1] == '\n') {
      out[i] = ' ';
      out[i + 1] = ' ';
      ++i;
    }
  }
  return out;
}

HtmlFrame HtmlFrameFor(const MacroSet& macros, const VariantsTable& table, int64_t k, Random& random) {
  static const std::string kTitle = FromUtf8("Страница №");
  static const std::string kDescription = FromUtf8("Все материалы. Статья №");
  static const std::string kKeywords = FromUtf8("статьи, материалы, тексты");
  static const std::string kFooter = FromUtf8("<hr><p>Вернуться на <a href=\"/\">главную страницу</a></p>");
  const std::string number = std::to_string(k);
  // The fallback is for a missing macro only. A macro that exists but yields no variant gives an
  // empty string, so a user can blank a part of the frame.
  auto value = [&](std::string_view name, std::string fallback) {
    int index = macros.FindMacro(name);
    if (index < 0) return fallback;
    const std::string* variant = ChooseVariant(table, index, k, false, random);
    return variant ? *variant : std::string();
  };
  HtmlFrame frame;
  // The four lookups share one generator, so their order decides which draw each part gets;
  // reordering them changes the pages of a seeded run.
  frame.title = value("html-title", kTitle + number);
  frame.description = value("html-desc", kDescription + number);
  frame.keywords = value("html-keys", kKeywords);
  frame.footer = value("html-footer", kFooter);
  return frame;
}

bool FrameDrawsRandom(const MacroSet& macros, const VariantsTable& table) {
  // These names must match those HtmlFrameFor looks up, or the answer no longer tells whether a
  // frame draws.
  for (std::string_view name : {"html-title", "html-desc", "html-keys", "html-footer"}) {
    const int index = macros.FindMacro(name);
    if (index < 0) continue;
    const MacroVariants& entry = table.entries.at(index);
    // One variant is enough here, whereas HasRandomChoice asks for two: this is about using the
    // generator, not about differing results.
    if (entry.order != kOrderSequential && !entry.variants.empty()) return true;
  }
  return false;
}

std::string HtmlPage(std::string_view copy, const HtmlFrame& frame, TextEncoding charset) {
  std::string page;
  page.reserve(copy.size() + 512);
  page += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//RU\">\r\n";
  page += "<html>\r\n";
  page += "<head>\r\n";
  page += "<title>" + frame.title + "</title>\r\n";
  // Only the declared charset changes here; the bytes are converted in Store, which reads the same
  // encoding option that Prepare passes in.
  page += charset == TextEncoding::kCp1251
              ? "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\r\n"
              : "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n";
  page += "<meta name=\"description\" content=\"" + frame.description + "\">\r\n";
  page += "<meta name=\"keywords\" content=\"" + frame.keywords + "\">\r\n";
  page += "<meta name=\"robots\" content=\"index,follow\">\r\n";
  page += "</head>\r\n";
  page += "<body>\r\n";
  page += copy;
  page += frame.footer;
  page += "\r\n";
  page += "</body>\r\n";
  page += "</html>";
  return page;
}

ArticleWriter::ArticleWriter(std::filesystem::path folder, ArticleOptions options, const MacroSet& macros,
                             const VariantsTable& table, Random& random)
    : folder_(std::move(folder)), options_(options), macros_(macros), table_(table), random_(random) {}

ArticleWriter::~ArticleWriter() = default;

Article ArticleWriter::Prepare(std::string_view copy, int64_t k, bool html) {
  if (html) return {HtmlPage(copy, HtmlFrameFor(macros_, table_, k, random_), options_.encoding), k, ".html"};
  return {std::string(copy), k, ".txt"};
}

void ArticleWriter::Store(Article article) {
  std::string& text = article.text;
  const int64_t k = article.k;
  const std::string_view extension = article.extension;
  // Once per run, before the first article: the folder (only the last level: the program folder exists),
  // and what a killed run left in it goes, temporary files and half an article (see WholeAppends). A
  // failure throws and leaves it to the next article.
  if (!folderSwept_) {
    // EEXIST counts as success, so a folder left by an earlier run is used again.
    if (::mkdir(folder_.c_str(), 0777) != 0 && errno != EEXIST) {
      throw IoError("Не удалось записать копию №" + std::to_string(k) + ": не удалось создать папку «" +
                    DisplayName(folder_) + "»: " + ErrorCause(errno));
    }
    RemoveStaleTemporaries(folder_);
    folderSwept_ = true;
  }
  if (options_.oneLine) text = ToOneLine(text);
  // Added after ToOneLine, which would turn this line end into blanks too. Without it, one-line
  // articles in the common file would run together.
  if (options_.saveOne && options_.oneLine) text += "\r\n";
  if (options_.encoding != TextEncoding::kCp1251) text = ToUtf8(text);
  try {
    if (options_.saveOne) {
      // Opened by the first article stored, whose extension completes the file name, and kept for
      // the later ones.
      if (!allInOne_)
        allInOne_ = std::make_unique<WholeAppends>(folder_ / ("articles" + std::string(extension)));
      allInOne_->Append(text);
    } else {
      WriteOutputFile(folder_ / (std::to_string(k) + std::string(extension)), text, Durability::kUnflushed);
    }
  } catch (const IoError& e) {
    // Puts the copy number before the cause. The folder error above is thrown outside this try and
    // already names the copy, so it isn't wrapped twice.
    throw IoError("Копия №" + std::to_string(k) + " не записана. " + e.what());
  }
}

}  // namespace tavrelo
