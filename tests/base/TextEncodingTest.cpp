/*
 * Checks how bytes become Windows-1251 text and how characters without a place in that code page
 * are reported. DecodeText picks the encoding from the bytes and returns the text with the number
 * of lost characters and the place of the first; EncodeText takes text and encoding back to bytes.
 * DecodeInserted counts from a given line and column instead, and the message functions turn
 * either result into Russian wording.
 */
#include "base/TextEncoding.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

TEST(TextEncodingTest, DetectsAndDecodes) {
  // The byte order mark and "abc" are separate literals because a hex escape would swallow those
  // letters as further digits. In the broken case D0 9F is a whole character, but the last D0
  // lacks its continuation byte, so all three bytes stay as Windows-1251.
  struct Case {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
    std::string text;  // Windows-1251
  } cases[] = {
      {"plain ASCII is Windows-1251", "abc\r\n", TextEncoding::kCp1251, "abc\r\n"},
      {"Russian in Windows-1251", W("Привет, мир"), TextEncoding::kCp1251, W("Привет, мир")},
      {"Russian in UTF-8", "Привет, мир", TextEncoding::kUtf8, W("Привет, мир")},
      {"a byte order mark, even on ASCII",
       "\xEF\xBB\xBF"
       "abc",
       TextEncoding::kUtf8WithBom, "abc"},
      {"broken UTF-8 is Windows-1251", "\xD0\x9F\xD0", TextEncoding::kCp1251, "\xD0\x9F\xD0"},
      {"empty", "", TextEncoding::kCp1251, ""},
  };
  for (const Case& c : cases) {
    const DecodedText decoded = DecodeText(c.bytes);
    EXPECT_EQ(decoded.encoding, c.encoding) << c.name;
    EXPECT_EQ(decoded.text, c.text) << c.name;
    EXPECT_EQ(decoded.lost, 0u) << c.name;
    EXPECT_EQ(EncodeText(decoded.text, decoded.encoding), c.bytes) << c.name;
  }
}

TEST(TextEncodingTest, CountsWhatWindows1251CannotHoldAndSaysWhere) {
  const DecodedText decoded = DecodeText("первая строка\r\nвторая: Ω и ∑?\nтретья Ω");
  EXPECT_EQ(decoded.text, W("первая строка\r\nвторая: ? и ??\nтретья ?"));
  // Ω, ∑ and Ω again: the question mark after ∑ was in the input and is no loss.
  EXPECT_EQ(decoded.lost, 3u);
  EXPECT_EQ(decoded.firstLostLine, 2u);
  // Seven characters of «вторая:» and a space precede Ω. Columns count characters, not UTF-8
  // bytes.
  EXPECT_EQ(decoded.firstLostColumn, 9u);
  EXPECT_EQ(LossMessage(decoded),
            "3 символа без кодировки Windows-1251 заменены на «?» (первый: строка 2, столбец 9)");
  EXPECT_EQ(LossMessage(DecodeText("Ω")),
            "1 символ без кодировки Windows-1251 заменён на «?» (первый: строка 1, столбец 1)");
  EXPECT_EQ(LossMessage(DecodeText("без потерь")), "");
}

// Typed or pasted text is counted from where it lands in the editor's text.
TEST(TextEncodingTest, InsertedTextCountsFromItsPlace) {
  // The starting column matters only on the first inserted line: Ω is the fourth character of a
  // paste at column 4, so it lands at 4 + 3 = 7. After a break columns start from 1 again.
  struct Case {
    const char* name;
    std::string utf8;
    size_t line, column;
    std::string text;
    size_t lost, lostLine, lostColumn;
  } cases[] = {
      {"one character typed", "Ω", 3, 7, "?", 1, 3, 7},
      {"on the first line of a paste", "ом Ω\nΩ", 2, 4, W("ом ?\n?"), 2, 2, 7},
      {"on a later line of a paste", "чай\r\nв 5 Ω", 2, 4, W("чай\r\nв 5 ?"), 1, 3, 5},
      {"nothing lost", "чай ?", 1, 1, W("чай ?"), 0, 0, 0},
  };
  EXPECT_EQ(TypedLossMessage(DecodeInserted("Ω", 3, 7)),
            "В копиях «?» вместо 1 символа не из Windows-1251: строка 3, столбец 7");
  EXPECT_EQ(TypedLossMessage(DecodeInserted("ΩΩΩΩΩΩΩΩΩΩΩ", 1, 1)),
            "В копиях «?» вместо 11 символов не из Windows-1251: строка 1, столбец 1");
  EXPECT_EQ(SaveLossMessage(DecodeInserted("чай\nв 5 Ω 🎉", 1, 1)),
            "В тексте 2 символа, которых нет в Windows-1251 (первый: строка 2, столбец 5)");
  EXPECT_EQ(SaveLossMessage(DecodeInserted("Ω", 1, 1)),
            "В тексте 1 символ, которого нет в Windows-1251 (первый: строка 1, столбец 1)");
  EXPECT_EQ(SaveLossMessage(DecodeInserted("чай", 1, 1)), "");
  EXPECT_EQ(TypedLossMessage(DecodeInserted("чай", 1, 1)), "");
  for (const Case& c : cases) {
    const DecodedText decoded = DecodeInserted(c.utf8, c.line, c.column);
    EXPECT_EQ(decoded.text, c.text) << c.name;
    EXPECT_EQ(decoded.lost, c.lost) << c.name;
    EXPECT_EQ(decoded.firstLostLine, c.lostLine) << c.name;
    EXPECT_EQ(decoded.firstLostColumn, c.lostColumn) << c.name;
  }
}

}  // namespace
}  // namespace tavrelo
