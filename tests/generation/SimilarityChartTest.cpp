#include "generation/SimilarityChart.h"

#include <gtest/gtest.h>

#include "tests/support/TestedCopy.h"

namespace tavrelo {
namespace {

using test::Tested;

TEST(SimilarityChartTest, CountsTheCopiesAfterTheFirstAndDrawsThem) {
  SimilarityHistogram h;
  h.Add(Tested(0, 0, true));  // the reference: no percent of its own
  for (auto [copy, similarity, accepted] :
       {std::tuple{1, 40, true}, {2, 40, true}, {3, 80, false}, {4, 10, true}}) {
    h.Add(Tested(copy, similarity, accepted));
  }
  EXPECT_EQ(h.copies, 4);
  EXPECT_EQ(h.accepted[40], 2);
  EXPECT_EQ(h.rejected[80], 1);
  EXPECT_EQ(h.Tallest(), 2);
  EXPECT_EQ(SimilarityStatistics(h), "наименьшее 10%, среднее 42.5%, наибольшее 80%");
  EXPECT_EQ(SimilarityStatistics(h, ','), "наименьшее 10%, среднее 42,5%, наибольшее 80%");

  const std::string svg = SimilaritySvg(h, 50);
  EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
  EXPECT_NE(svg.find("<title>40%: принято 2</title>"), std::string::npos);
  EXPECT_NE(svg.find("<title>80%: отброшено 1</title>"), std::string::npos);
  EXPECT_NE(svg.find(">порог 50%</text>"), std::string::npos);
  EXPECT_NE(svg.find("по последнюю: 4; совпадения: наименьшее 10%"), std::string::npos);
  // A threshold outside 0-100 has no line; an empty run draws no bar.
  EXPECT_EQ(SimilaritySvg(SimilarityHistogram(), -1).find("<rect x="), std::string::npos);
  EXPECT_EQ(SimilaritySvg(h, 100).find("порог 100%") != std::string::npos, true);
  EXPECT_EQ(SimilaritySvg(h, 101).find("порог"), std::string::npos);
  // Shingles shorter than ten words are named wherever the statistics are shown.
  h.shingleWords = 4;
  EXPECT_EQ(SimilarityStatistics(h), "наименьшее 10%, среднее 42.5%, наибольшее 80% (шинглы из 4 слов)");
  EXPECT_NE(SimilaritySvg(h, 50).find("наибольшее 80% (шинглы из 4 слов)</text>"), std::string::npos);
}

TEST(SimilarityChartTest, ABarNamesItsFirstCopies) {
  SimilarityHistogram h;
  for (int64_t copy = 1; copy <= 12; ++copy) h.Add(Tested(copy, 45, copy % 3 != 0));
  h.Add(Tested(13, 7, true));
  EXPECT_EQ(BarDescription(h, 45), "45%: 12 копий, принято 8: №1, №2, №3, №4, №5, №6, №7, №8 и ещё 4");
  EXPECT_EQ(BarDescription(h, 7), "7%: 1 копия, принято 1: №13");
  EXPECT_EQ(BarDescription(h, 50), "50%: нет копий");
}

}  // namespace
}  // namespace tavrelo
