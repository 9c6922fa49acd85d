#include "base/Cp1251.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace tavrelo {
namespace {

using test::W;

TEST(Cp1251Test, CaseRulesCoverLatinRussianAndOtherCyrillic) {
  EXPECT_EQ(LowerCase(W("AZ АЯ Ё ЂЃЉЊЌЋЏЎЈҐЄЇІЅ az ая ё 09_-")), W("az ая ё ђѓљњќћџўјґєїіѕ az ая ё 09_-"));
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  std::string lower = LowerCase(all);
  ASSERT_EQ(lower.size(), 256u);
  // Upper-casing the lower-cased text gives back every capital: the two maps are inverse on letters.
  for (int c = 0; c < 256; ++c) {
    char ch = static_cast<char>(c);
    if (ToLowerCp1251(ch) != ch) {
      EXPECT_EQ(ToUpperCp1251(ToLowerCp1251(ch)), ch) << c;
    }
  }
  EXPECT_EQ(ToUpperCp1251(W("ё")[0]), W("Ё")[0]);
  EXPECT_EQ(ToUpperCp1251(W("і")[0]), W("І")[0]);
}

TEST(Cp1251Test, StartsWithCapital) {
  struct Case {
    const char* utf8;
    bool capital;
  } cases[] = {{"Кот", true}, {"Ёлка", true}, {"Zeta", true}, {"кот", false}, {"1abc", false},
               {"", false},   {"Ђ", false},   {"Іа", false},  {"_A", false}};
  for (const auto& c : cases) EXPECT_EQ(StartsWithCapital(W(c.utf8)), c.capital) << c.utf8;
}

TEST(Cp1251Test, Utf8RoundTripAndUnmappableCharacters) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(FromUtf8(ToUtf8(all)), all);
  EXPECT_EQ(ToUtf8(W("Ёж № «€»")), "Ёж № «€»");
  // Chinese, an emoji, a lone continuation byte, a truncated sequence and an overlong form.
  EXPECT_EQ(FromUtf8("a中b😀c"), "a?b?c");
  EXPECT_EQ(FromUtf8("x\x80y"), "x?y");
  EXPECT_EQ(FromUtf8("x\xD0"), "x?");
  EXPECT_EQ(FromUtf8("\xC0\xAF!"), "?!");
}

}  // namespace
}  // namespace tavrelo
