#include "commands/Check.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

// The findings are told at their places in the project's files: the template's line and column, the macro
// file's row; with kErrorsOnly the warnings are left out, after what the variants files lose.
TEST(CheckTest, FindingsAreToldAtTheirPlaces) {
  test::TempHome home;
  home.Write("r.txt", "5 Ω\r\n");
  const Project project{.templ = "x $nope $r\r\n",
                        .macros = {},
                        .home = home.path(),
                        .templateName = "t.txt",
                        .macrosName = "m.tag"};
  Project withMacros = project;
  withMacros.macros.SetLines({"r|||0|||\\r.txt", "lonely|||0|||a&b"});
  Diagnostics all;
  const TemplateCheck check = CheckProject(withMacros, {}, FindingsTold::kAll, all);
  ASSERT_EQ(check.Errors(), 1u);
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(all[0].severity, Severity::kWarning);  // what r.txt loses, first
  EXPECT_NE(all[0].message.find("r.txt»: 1 символ"), std::string::npos) << all[0].message;
  EXPECT_EQ(all[1], (Diagnostic{.severity = Severity::kError,
                                .message = check.findings[0].message,
                                .file = "t.txt",
                                .line = 1,
                                .column = 3}));
  bool lonely = false;
  for (const Diagnostic& d : all) {
    if (d.file == "m.tag" && d.line == 2) lonely = d.message.starts_with("макрос «lonely»: ");
  }
  EXPECT_TRUE(lonely);

  Diagnostics errors;
  CheckProject(withMacros, {}, FindingsTold::kErrorsOnly, errors);
  EXPECT_EQ(errors.Count(Severity::kError), 1u);
  EXPECT_EQ(errors.Count(Severity::kWarning), 1u);  // the variants file's loss only
}

}  // namespace
}  // namespace tavrelo
