#pragma once

// "Проверить шаблон": what a run would publish as written and what is worth a look, before anything is
// written. The window checks at every edit; the command line's check and generate before a run.

#include "base/Diagnostics.h"
#include "commands/Project.h"
#include "generation/RunOptions.h"
#include "generation/TemplateCheck.h"

namespace tavrelo {

enum class FindingsTold { kAll, kErrorsOnly };

// The check of the project's template against its macro set with the options a run would use. The
// findings are also told in "diagnostics" (all of them, or the errors only), each at its place in the
// project's files: the template's line and column, the macro file's row; after what the variants files
// lose. New text is counted by "checker".
TemplateCheck CheckProject(const Project& project, const CopyOptions& options, FindingsTold told,
                           Diagnostics& diagnostics, const CheckerProfile& checker = {});

}  // namespace tavrelo
