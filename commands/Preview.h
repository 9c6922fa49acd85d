#pragma once

// "Просмотр копии": copy k of the project as the run would build it, with its similarity to copy 0, writing
// nothing.

#include <cstdint>
#include <optional>

#include "base/Diagnostics.h"
#include "commands/Project.h"
#include "generation/CopyPreview.h"
#include "generation/RunOptions.h"

namespace tavrelo {

struct PreviewOptions {
  RunOptions run = {};
  int64_t copy = 0;
  // The seed of the run whose copy is shown; without one, a seed of the moment.
  std::optional<uint64_t> seed = std::nullopt;
  // A copy past the last shows the last one (the window, which follows every edit); else it is an error
  // that says how many copies there are, and so is a set that gives none (the command line).
  bool lastWhenPast = true;
};

CopyPreview PreviewProject(const Project& project, const PreviewOptions& options, Diagnostics& diagnostics);

}  // namespace tavrelo
