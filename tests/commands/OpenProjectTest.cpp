#include "commands/OpenProject.h"

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "commands/ProjectToRun.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;
using Use = OpenProjectOptions::TemplateUse;

// Files named win over what profile.txt remembers, which wins over the example; for the copies the
// template is Windows-1251 and what it loses a warning, for the editor every character stays.
TEST(OpenProjectTest, NamedRememberedAndExampleFiles) {
  test::TempHome home;
  home.Write("demo/text.txt", "example $a\r\n");
  home.Write("demo/tags.tag", "a|||0|||x\r\n");
  const auto remembered = home.Write("r.txt", "remembered 5 Ω\r\n");
  const auto named = home.Write("n.tag", "b|||0|||y\r\n");
  home.Write("profile.txt", "1# " + remembered.string() + "\r\n9# 40\r\n");

  Diagnostics diagnostics;
  OpenedProject p = OpenProject({.home = home.path(), .macrosPath = named, .exampleWhenMissing = true},
                                FileSystem(), diagnostics);
  EXPECT_FALSE(p.firstStart);
  EXPECT_EQ(p.profile.preferences.Threshold, 40);
  EXPECT_EQ(p.templatePath, remembered);
  EXPECT_EQ(p.templ, W("remembered 5 ?\r\n"));
  EXPECT_EQ(p.macrosPath, named);
  EXPECT_EQ(p.macros.Lines(), std::vector<std::string>{"b|||0|||y"});
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_EQ(diagnostics[0].severity, Severity::kWarning);
  EXPECT_NE(diagnostics[0].message.find("«" + remembered.string() + "»: 1 символ"), std::string::npos);

  Diagnostics none;
  p = OpenProject({.home = home.path(), .templateUse = Use::kEditor}, FileSystem(), none);
  EXPECT_TRUE(none.empty());  // the editor tells what the copies lose itself
  EXPECT_EQ(p.editorLines, Lines{"remembered 5 Ω"});
  EXPECT_TRUE(p.macrosPath.empty());  // the window shows its sample instead of the example

  home.Write("profile.txt", "9# 40\r\n");
  p = OpenProject({.home = home.path(), .exampleWhenMissing = true}, FileSystem(), none);
  EXPECT_EQ(p.templatePath, home / "demo/text.txt");
  EXPECT_EQ(p.macrosPath, home / "demo/tags.tag");
}

// What goes wrong is an error and the opening goes on: the window starts with the rest, the command line
// throws the first. A macro file that is refused is forgotten.
TEST(OpenProjectTest, ErrorsAreToldAndTheOpeningGoesOn) {
  test::TempHome home;
  const auto prose = home.Write("prose.tag", "Just a text line\r\n");
  const auto text = home.Write("t.txt", "$a\r\n");
  home.Write("profile.txt", "1# " + (home / "gone.txt").string() + "\r\n2# " + prose.string() + "\r\n");
  Diagnostics diagnostics;
  OpenedProject p = OpenProject({.home = home.path(), .templatePath = text}, FileSystem(), diagnostics);
  EXPECT_EQ(p.templ, "$a\r\n");
  EXPECT_EQ(p.macros.Count(), 0);
  EXPECT_TRUE(p.profile.MacroPath.empty());
  EXPECT_EQ(p.profile.TextPath, (home / "gone.txt").string());  // kept, though nothing was read
  ASSERT_EQ(diagnostics.Count(Severity::kError), 1u);
  try {
    ThrowFirstError(diagnostics);
    ADD_FAILURE() << "no error thrown";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("неверный файл с макросами"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(diagnostics.empty());  // the error went with the exception

  test::TempHome empty;
  Diagnostics missing;
  OpenProject({.home = empty.path(), .exampleWhenMissing = true}, FileSystem(), missing);
  EXPECT_TRUE(missing.size() == 2 && missing.Count(Severity::kError) == 2);
  EXPECT_NE(missing[0].message.find("Не найден шаблон: укажите его параметром"), std::string::npos);
}

// The command line's flags change the profile's preferences; at the very first start the articles folder
// is cleared only when a flag asks for it.
TEST(OpenProjectTest, TheCommandLinesSettingsChanges) {
  test::TempHome home;
  home.Write("demo/text.txt", "$a\r\n");
  home.Write("demo/tags.tag", "a|||0|||x&y\r\n");
  Diagnostics diagnostics;
  ProjectToRun first = OpenProjectToRun(home.path(), {}, {}, {.threshold = 7}, FileSystem(), diagnostics);
  EXPECT_EQ(first.run.threshold, 7);
  EXPECT_FALSE(first.run.clearFolder);  // the first-start setting is on, yet nobody asked
  EXPECT_EQ(first.project.templateName, (home / "demo/text.txt").string());
  first = OpenProjectToRun(home.path(), {}, {}, {.clearFolder = true}, FileSystem(), diagnostics);
  EXPECT_TRUE(first.run.clearFolder);
  home.Write("profile.txt", "5# 1\r\n21#4\r\n");
  const ProjectToRun later =
      OpenProjectToRun(home.path(), {}, {}, {.lemmatize = false}, FileSystem(), diagnostics);
  EXPECT_TRUE(later.run.clearFolder);
  EXPECT_EQ(later.run.measure.words, 4);
  EXPECT_FALSE(later.run.measure.lemmatize);
  EXPECT_TRUE(diagnostics.empty());
  EXPECT_THROW(OpenProjectToRun(home.path(), home / "none.txt", {}, {}, FileSystem(), diagnostics), Error);
}

}  // namespace
}  // namespace tavrelo
