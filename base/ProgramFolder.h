#pragma once

// The program folder holds everything the program keeps between runs; these are the names inside it.

#include <string_view>

namespace tavrelo {

// The settings, one per line (profile.txt).
inline constexpr std::string_view kProfileFileName = "profile.txt";
// The synonym dictionary, and the lock its writers take in turn (see FileLock).
inline constexpr std::string_view kDictionaryFileName = "base.dic";
inline constexpr std::string_view kDictionaryLockFileName = "base.dic.lock";
// Where a run writes the accepted copies, and the lock a run holds for its whole length.
inline constexpr std::string_view kArticlesFolderName = "articles";
inline constexpr std::string_view kArticlesLockFileName = "articles.lock";
// The example project opened at the very first start: its template and its macro file.
inline constexpr std::string_view kDemoFolderName = "demo";
inline constexpr std::string_view kDemoTextFileName = "text.txt";
inline constexpr std::string_view kDemoMacrosFileName = "tags.tag";
// The variants files that a spintax import makes.
inline constexpr std::string_view kSpintaxFolderName = "spintax";

}  // namespace tavrelo
