/*
 * Binds the project and checker options to one ProjectOptions, opens that project, checks its
 * template with the run's novelty profile and prints a summary.
 */
#include "cli/CheckCommand.h"

#include "cli/CommandSupport.h"
#include "commands/Check.h"

namespace tavrelo::cli {

void CheckCommand::AddOptions(CLI::App& app) {
  AddProjectOptions(app, options_);
  AddCheckerOptions(app, options_.changes.checker, true);
}

int CheckCommand::Run(const Console& console) {
  const ProjectOptions& o = options_;
  ConsoleFiles files(console);
  const ProjectToRun project =
      OpenProjectToRun(o.home, o.templatePath, o.macrosPath, o.changes, files, console.diagnostics);
  const TemplateCheck check = CheckProject(project.project, project.run.copy, FindingsTold::kAll,
                                           console.diagnostics, project.run.novelty.profile);
  console.out << CheckSummary(check) << "\n";
  // One error or twenty both give 1, so the status cannot run into 2, the code for a wrong command
  // line.
  return check.Errors() > 0 ? 1 : 0;
}

}  // namespace tavrelo::cli
