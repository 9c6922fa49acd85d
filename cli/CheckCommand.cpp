// tavrelo-cli check: the template check, printed as compilers print their findings.

#include "base/Cp1251.h"
#include "base/Errors.h"
#include "base/TextFile.h"
#include "cli/Commands.h"
#include "cli/Project.h"
#include "generation/TemplateCheck.h"

namespace tavrelo::cli {

void AddCheckOptions(CLI::App& command, GenerateOptions& o) {
  AddProjectOptions(command, o);
}

int RunCheck(const GenerateOptions& o, std::ostream& out, std::ostream& err) {
  const Project project = OpenProject(o, err);
  const TemplateCheck check = CheckTemplate(project.templ, project.macros, project.config, o.home);
  const std::string templ = DisplayName(project.templatePath);
  const std::string macros = DisplayName(project.macrosPath);
  for (const CheckFinding& f : check.findings) {
    if (f.line > 0) {
      out << templ << ":" << f.line << ":" << f.column;
    } else if (f.macroRow > 0) {
      out << macros << ":" << f.macroRow;
    } else {
      out << templ;
    }
    out << (f.error ? ": ошибка: " : ": предупреждение: ");
    if (f.macroRow > 0) out << "макрос «" << ToUtf8(f.macroName) << "»: ";
    out << f.message << "\n";
  }
  out << CheckSummary(check) << "\n";
  return check.Errors() > 0 ? 1 : 0;
}

}  // namespace tavrelo::cli
