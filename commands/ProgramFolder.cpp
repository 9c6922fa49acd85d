/*
 * Chooses and prepares the program folder, and finds the trash from the same installation data.
 */
#include "commands/ProgramFolder.h"

namespace tavrelo {

std::filesystem::path OpenProgramFolder(const std::filesystem::path& given, const Installation& installation,
                                        Diagnostics& diagnostics) {
  const std::filesystem::path home = ChooseProgramFolder(given, installation);
  PrepareProgramFolder(home, installation, diagnostics);
  return home;
}

TrashPlaces TrashPlacesOf(const Installation& installation) {
  // A relative XDG data folder counts as unset, as the XDG standard has it; without a user home no
  // trash is named.
  if (!std::filesystem::path(installation.xdgDataHome).is_absolute() && installation.userHome.empty())
    return {};
  return {.homeTrash = DataHome(installation) / "Trash"};
}

}  // namespace tavrelo
