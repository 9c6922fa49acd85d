/*
 * Checks which of the dropped paths get opened: at most one template and one macro file, the first
 * regular file of each kind, kept in the order they were dropped.
 */
#include "project/DroppedFiles.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using Paths = std::vector<std::filesystem::path>;

TEST(DroppedFilesTest, TheFirstRegularTemplateAndMacroFileInTheOrderDropped) {
  test::TempHome home;
  const auto text = home.Write("a.txt", "x");
  const auto html = home.Write("b.html", "x");
  // The upper-case extension still counts as a macro file.
  const auto macros = home.Write("m.TAG", "a|||0|||x\r\n");
  const auto other = home.Write("n.tag", "a|||0|||x\r\n");
  // A folder with a macro file's extension, so the name alone can't qualify a path.
  std::filesystem::create_directory(home / "folder.tag");
  const auto missing = home / "gone.txt";
  struct Case {
    const char* name;
    Paths dropped;
    Paths opened;
  } cases[] = {
      {"one template", {text}, {text}},
      {"the macro file asks first when dropped first", {macros, text}, {macros, text}},
      {"later ones of a kind stay", {text, html, macros, other}, {text, macros}},
      {"what is no regular file is passed over", {home / "folder.tag", missing, other, html}, {other, html}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(DroppedFilesToOpen(c.dropped), c.opened) << c.name;
}

}  // namespace
}  // namespace tavrelo
