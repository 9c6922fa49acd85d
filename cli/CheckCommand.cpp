#include "cli/CheckCommand.h"

#include "base/Cp1251.h"
#include "cli/CommandSupport.h"
#include "project/Options.h"

namespace tavrelo::cli {

void PrintFindings(std::ostream& stream, const TemplateCheck& check, const Project& project,
                   bool errorsOnly) {
  const std::string templ = InputName(project.templatePath);
  const std::string macros = InputName(project.macrosPath);
  for (const CheckFinding& f : check.findings) {
    if (errorsOnly && !f.error) continue;
    if (f.line > 0) {
      stream << templ << ":" << f.line << ":" << f.column;
    } else if (f.macroRow > 0) {
      stream << macros << ":" << f.macroRow;
    } else {
      stream << templ;
    }
    stream << (f.error ? ": ошибка: " : ": предупреждение: ");
    if (f.macroRow > 0) stream << "макрос «" << ToUtf8(f.macroName) << "»: ";
    stream << f.message << "\n";
  }
}

int CheckCommand::Run(const Console& console) {
  const Project project = OpenProject(options_, console);
  Diagnostics diagnostics;
  const TemplateCheck check =
      CheckTemplate(project.templ, project.macros, CopyOptionsOf(project.config), options_.home, diagnostics);
  PrintDiagnostics(console.err, diagnostics);
  PrintFindings(console.err, check, project, false);
  console.out << CheckSummary(check) << "\n";
  return check.Errors() > 0 ? 1 : 0;
}

}  // namespace tavrelo::cli
