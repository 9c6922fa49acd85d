#include "cli/CheckCommand.h"

#include "base/Cp1251.h"
#include "base/Errors.h"
#include "base/TextFile.h"
#include "generation/TemplateCheck.h"

namespace tavrelo::cli {

int CheckCommand::Run(const Console& console) {
  std::ostream& out = console.out;
  const Project project = OpenProject(options_, console.err);
  const TemplateCheck check = CheckTemplate(project.templ, project.macros, project.config, options_.home);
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
