/*
 * Collects the pages saved under a folder and turns their texts into one sorted set of checker
 * shingles. The folder is listed first, then each file is read by its index in that list through
 * the callback given to ReadShingles. A folder that cannot be opened ends the work with IoError,
 * while a single unreadable file only adds a warning.
 */
#include "project/PublishedTexts.h"

#include <algorithm>

#include "base/Cp1251.h"
#include "base/Errors.h"
#include "base/TextFile.h"

namespace tavrelo {
namespace {

bool IsPublishedText(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  // Lower-casing lets "PAGE.HTML" match. The parameter is unsigned char because std::tolower is
  // undefined for negative values other than EOF.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".txt" || extension == ".html" || extension == ".htm";
}

}  // namespace

std::vector<std::filesystem::path> PublishedFiles(const std::filesystem::path& folder) {
  std::error_code error;
  // With an error code the test gives false instead of throwing, so a missing path and a plain
  // file end in the same message.
  if (!std::filesystem::is_directory(folder, error))
    throw IoError("Папка опубликованных текстов «" + DisplayName(folder) + "» не найдена");
  std::vector<std::filesystem::path> files;
  // Links to folders are not followed: a link back up would never end.
  std::filesystem::recursive_directory_iterator it(
      folder, std::filesystem::directory_options::skip_permission_denied, error);
  if (error) throw IoError("Не удалось прочитать папку «" + DisplayName(folder) + "»: " + error.message());
  for (const std::filesystem::recursive_directory_iterator end; it != end; it.increment(error)) {
    if (error) break;
    // The name alone is not enough: a folder called "old.html" passes the first test and is
    // dropped by the second.
    if (IsPublishedText(it->path()) && IsRegularFile(it->path())) files.push_back(it->path());
  }
  // Directory iteration has no specified order; sorting makes the list, and so each file's index,
  // repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<std::string> ReadPublishedText(const std::filesystem::path& file, std::string& why) {
  try {
    // What the conversion loses of a page is of no matter here: only its words are compared.
    Diagnostics ignored;
    return JoinLines(ReadTextFile(file, ignored).lines);
  } catch (const Error& e) {
    why = e.what();
    return std::nullopt;
  }
}

std::shared_ptr<const SortedShingles> PublishedShingles(const std::filesystem::path& folder,
                                                        const CheckerReader& reader, WorkerPool& pool,
                                                        const ReadingProgress& progress,
                                                        Diagnostics& diagnostics) {
  const std::vector<std::filesystem::path> files = PublishedFiles(folder);
  ShingleReading read = ReadShingles(
      files.size(),
      [&](size_t i) {
        std::string why;
        std::optional<std::string> text = ReadPublishedText(files[i], why);
        // Turns the returned reason back into an exception, the way this callback reports a failed
        // file; the reasons come back in read.failures.
        if (!text) throw IoError(why);
        return std::vector<std::string>{std::move(*text)};
      },
      [](size_t) { return int64_t{1}; }, reader, pool, progress);
  for (std::string& why : read.failures) diagnostics.Warning(std::move(why));
  return std::make_shared<const SortedShingles>(std::move(read.shingles));
}

}  // namespace tavrelo
