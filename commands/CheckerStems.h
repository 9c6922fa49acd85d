#pragma once

// The dictionary forms a checker profile of stems compares words by: Hunspell's, shared by the workers of
// a run, each word stemmed once.

#include <filesystem>

#include "base/Diagnostics.h"
#include "similarity/CheckerShingles.h"

namespace tavrelo {

// The stemmer of the Russian Hunspell dictionary in "folder", for a profile that compares stems; nothing
// for one that does not. Where the dictionary is not installed, the profile falls back to cut stems, and a
// warning says so.
WordStemmer StemmerFor(CheckerProfile& profile, const std::filesystem::path& hunspellFolder,
                       Diagnostics& diagnostics);

}  // namespace tavrelo
