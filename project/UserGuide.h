#pragma once

// The program's help: the README's part for users, which ends where kUserGuideEnd stands (the rest is for
// developers).

#include <string>
#include <string_view>

namespace tavrelo {

inline constexpr std::string_view kUserGuideEnd = "<!-- end of the user guide -->";

// The Markdown before kUserGuideEnd; the whole text when the mark is missing.
std::string UserGuide(std::string_view readme);

}  // namespace tavrelo
