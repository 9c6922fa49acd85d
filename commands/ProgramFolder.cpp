#include "commands/ProgramFolder.h"

namespace tavrelo {

std::filesystem::path OpenProgramFolder(const std::filesystem::path& given, const Installation& installation,
                                        Diagnostics& diagnostics) {
  const std::filesystem::path home = ChooseProgramFolder(given, installation);
  PrepareProgramFolder(home, installation, diagnostics);
  return home;
}

}  // namespace tavrelo
