#pragma once

// A folder of published pages, such as a saved copy of the user's site: the copies of a run should be new
// against them too. Its .txt, .html and .htm files, in any folder under it, are read by the usual rule of
// encodings.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Diagnostics.h"
#include "base/WorkerPool.h"
#include "project/ShingleReading.h"
#include "similarity/CheckerShingles.h"
#include "similarity/ShingleSet.h"

namespace tavrelo {

// The files of the folder, in name order. Throws IoError when it is not a folder that can be read.
std::vector<std::filesystem::path> PublishedFiles(const std::filesystem::path& folder);

// A file's text (Windows-1251), or nothing when it cannot be read: then why, in "why" (UTF-8).
std::optional<std::string> ReadPublishedText(const std::filesystem::path& file, std::string& why);

// The checker shingles of every text of the folder, read on the pool; each file that cannot be read is a
// warning. Throws IoError as PublishedFiles does.
std::shared_ptr<const SortedShingles> PublishedShingles(const std::filesystem::path& folder,
                                                        const CheckerReader& reader, WorkerPool& pool,
                                                        const ReadingProgress& progress,
                                                        Diagnostics& diagnostics);

}  // namespace tavrelo
