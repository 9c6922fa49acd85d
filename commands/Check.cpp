/*
 * Runs the template check on a project and reports its findings as diagnostics placed in the
 * project's files. The returned check still holds the findings that "told" kept out of the
 * diagnostics.
 */
#include "commands/Check.h"

#include "base/Cp1251.h"

namespace tavrelo {

TemplateCheck CheckProject(const Project& project, const CopyOptions& options, FindingsTold told,
                           Diagnostics& diagnostics, const CheckerProfile& checker) {
  TemplateCheck check =
      CheckTemplate(project.templ, project.macros, options, project.home, diagnostics, checker);
  for (const CheckFinding& f : check.findings) {
    if (told == FindingsTold::kErrorsOnly && !f.error) continue;
    Diagnostic d{.severity = f.error ? Severity::kError : Severity::kWarning, .message = f.message};
    // A number above 0 marks a known place. The template line wins over a macro row, and a finding
    // with neither names the template file without a line.
    if (f.line > 0) {
      d.file = project.templateName;
      d.line = f.line;
      d.column = f.column;
    } else if (f.macroRow > 0) {
      d.file = project.macrosName;
      d.line = static_cast<size_t>(f.macroRow);
      d.message = "макрос «" + ToUtf8(f.macroName) + "»: " + f.message;
    } else {
      d.file = project.templateName;
    }
    diagnostics.Report(std::move(d));
  }
  return check;
}

}  // namespace tavrelo
