#include "macros/SpintaxTree.h"

#include <gtest/gtest.h>

namespace tavrelo {
namespace {

// The tree in a form that shows its shape: groups in brackets, alternatives split by "/".
std::string Shape(const SpintaxSequence& sequence) {
  std::string shape;
  for (const SpintaxNode& node : sequence) {
    if (!node.group) {
      shape += "'" + node.text + "'";
      continue;
    }
    shape += "[";
    for (size_t i = 0; i < node.alternatives.size(); ++i)
      shape += (i > 0 ? "/" : "") + Shape(node.alternatives[i]);
    shape += "]";
  }
  return shape;
}

TEST(SpintaxTreeTest, ReadsGroupsEscapesAndTextBars) {
  struct Case {
    std::string spintax, shape;
  } cases[] = {
      {"{a|b} c", "['a'/'b']' c'"},
      {"x{a|{b|c}d|}", "'x'['a'/['b'/'c']'d'/]"},
      {"{}", "[]"},
      // Escapes give the character; a backslash before anything else is itself; "|" outside groups is text.
      {"\\{a\\|b\\}\\\\ | c\\d", "'{a|b}\\ | c\\d'"},
      {"{\\|}", "['|']"},
      {"end\\", "'end\\'"},
      {"one\r\ntwo\n{a|b}", "'one\r\ntwo\n'['a'/'b']"},
  };
  for (const Case& c : cases) EXPECT_EQ(Shape(ParseSpintax(c.spintax)), c.shape) << c.spintax;
}

TEST(SpintaxTreeTest, EscapedTextReadsBackAsItIs) {
  const std::string text = "a{b|c}d\\e\\{|}";
  const SpintaxSequence tree = ParseSpintax(EscapeSpintax(text));
  ASSERT_EQ(tree.size(), 1u);
  EXPECT_EQ(tree[0].text, text);
}

TEST(SpintaxTreeTest, ErrorsSayWhere) {
  struct Case {
    std::string spintax;
    size_t line, column;
    std::string reason;
  } cases[] = {
      {"ab}", 1, 3, "без открывающей"},
      {"x\r\n{a|{b}", 2, 1, "не закрыта"},  // the outer group is the one left open
      {"{a|{b|c}\n", 1, 9, "Перенос строки"},
      {"a\r\n\r\n{b|c\r\n}", 3, 5, "Перенос строки"},
      {"\\}}", 1, 3, "без открывающей"},
      {std::string(101, '{'), 1, 101, "глубже 100"},
      // The 200,001st alternative: a hostile file is refused before it takes the memory.
      {"{" +
           [] {
             std::string bars;
             for (int i = 0; i < 200'000; ++i) bars += "x|";
             return bars;
           }() +
           "x}",
       1, 400'001, "больше 200000"},
  };
  for (const Case& c : cases) {
    try {
      ParseSpintax(c.spintax);
      ADD_FAILURE() << c.spintax;
    } catch (const SpintaxError& e) {
      EXPECT_EQ(e.line(), c.line) << c.spintax;
      EXPECT_EQ(e.column(), c.column) << c.spintax;
      EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("(строка " + std::to_string(c.line) + ", столбец " +
                                           std::to_string(c.column) + ")"),
                std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
}  // namespace tavrelo
