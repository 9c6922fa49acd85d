/*
 * Cuts the README at its mark; without one, npos keeps it whole.
 */
#include "project/UserGuide.h"

namespace tavrelo {

std::string UserGuide(std::string_view readme) {
  return std::string(readme.substr(0, readme.find(kUserGuideEnd)));
}

}  // namespace tavrelo
