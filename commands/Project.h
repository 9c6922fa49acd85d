#pragma once

// A template and its macro set as the run, the check and the preview read them.

#include <filesystem>
#include <string>

#include "macros/MacroSet.h"

namespace tavrelo {

struct Project {
  std::string templ = {};  // Windows-1251, every line followed by CR LF
  MacroSet macros = {};
  std::filesystem::path home = {};  // the program folder, where variants files are looked for
  // The files the template and the macro set came from, as messages name them: the places of the check's
  // findings. Empty for the window's, which name no file.
  std::string templateName = {}, macrosName = {};
};

}  // namespace tavrelo
