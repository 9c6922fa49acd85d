/*
 * Checks the counting and drawing of per-copy percentages: tested copies are added to a histogram,
 * and the counts, the statistics text and the SVG built from it are compared with values worked
 * out by hand. A similarity histogram leaves copy 0 out, while a novelty histogram counts it. The
 * SVG is checked by searching for fragments, so the exact Russian wording and punctuation are part
 * of what is pinned. Histograms are passed to the chart by address together with a limit, so they
 * must outlive the call.
 */
#include "generation/SimilarityChart.h"

#include <gtest/gtest.h>

#include "tests/support/TestedCopy.h"

namespace tavrelo {
namespace {

using test::Tested;

TEST(SimilarityChartTest, CountsTheCopiesAfterTheFirstAndDrawsThem) {
  PercentHistogram h = SimilarityHistogram(10);
  h.Add(Tested(0, 0, true));  // the reference: no percent of its own
  for (auto [copy, similarity, accepted] :
       {std::tuple{1, 40, true}, {2, 40, true}, {3, 80, false}, {4, 10, true}}) {
    h.Add(Tested(copy, similarity, accepted));
  }
  // Four of the five added copies count. Their mean is (40 + 40 + 80 + 10) / 4 = 42.5, and the
  // rejected copy is included: it supplies the greatest value, 80.
  EXPECT_EQ(h.copies, 4);
  EXPECT_EQ(h.accepted[40], 2);
  EXPECT_EQ(h.rejected[80], 1);
  EXPECT_EQ(h.Tallest(), 2);
  EXPECT_EQ(PercentStatistics(h), "наименьшее 10%, среднее 42.5%, наибольшее 80%");
  // The second argument replaces only the decimal mark; the text is otherwise the same.
  EXPECT_EQ(PercentStatistics(h, ','), "наименьшее 10%, среднее 42,5%, наибольшее 80%");

  const std::string svg = RunChartSvg({{&h, 50}});
  EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
  EXPECT_NE(svg.find("<title>40%: принято 2</title>"), std::string::npos);
  EXPECT_NE(svg.find("<title>80%: отброшено 1</title>"), std::string::npos);
  EXPECT_NE(svg.find(">порог 50%</text>"), std::string::npos);
  EXPECT_NE(svg.find("по последнюю: 4; совпадения: наименьшее 10%"), std::string::npos);
  // A threshold outside 0-100 has no line; an empty run draws no bar.
  const PercentHistogram empty = SimilarityHistogram(10);
  EXPECT_EQ(RunChartSvg({{&empty, -1}}).find("<rect x="), std::string::npos);
  EXPECT_EQ(RunChartSvg({{&h, 100}}).find("порог 100%") != std::string::npos, true);
  EXPECT_EQ(RunChartSvg({{&h, 101}}).find("порог"), std::string::npos);
  // Shingles shorter than ten words are named wherever the statistics are shown.
  h.note = SimilarityHistogram(4).note;
  EXPECT_EQ(PercentStatistics(h), "наименьшее 10%, среднее 42.5%, наибольшее 80% (шинглы из 4 слов)");
  EXPECT_NE(RunChartSvg({{&h, 50}}).find("наибольшее 80% (шинглы из 4 слов)</text>"), std::string::npos);
}

// The chart of new text counts copy 0 too, marks the minimum left of its bar and only when there is one,
// and stands under the chart of similarity in one picture.
TEST(SimilarityChartTest, TheNoveltyChartCountsEveryCopy) {
  PercentHistogram similarity = SimilarityHistogram(10);
  // The note expected in the statistics below spells out the settings this default argument gives,
  // so changing those defaults changes that text.
  PercentHistogram novelty = NoveltyHistogram({});
  for (auto [copy, percent, accepted] : {std::tuple{0, 100, true}, {1, 20, false}, {2, 45, true}}) {
    // Similarity stays at 10 for every copy while novelty varies, so a histogram reading the wrong
    // field would fail the counts below.
    RunStatus status = Tested(copy, 10, accepted);
    status.novelty = percent;
    similarity.Add(status);
    novelty.Add(status);
  }
  EXPECT_EQ(novelty.copies, 3);
  EXPECT_EQ(novelty.accepted[100], 1);
  EXPECT_EQ(novelty.rejected[20], 1);
  EXPECT_EQ(PercentStatistics(novelty, ','),
            "наименьшая 20%, средняя 55,0%, наибольшая 100% (шинглы из 4 слов, без служебных слов, слова "
            "усечены до основ)");
  EXPECT_EQ(ChartCaption(novelty), "Новизна копий (3)");
  // A novelty minimum of 0 gives -1, the value that draws no line, whereas a similarity threshold
  // of 0 is still a real limit and keeps its label.
  EXPECT_EQ(LimitOf(novelty, 0).percent, -1);
  EXPECT_EQ(LimitOf(novelty, 30).label, "не менее 30%");
  EXPECT_EQ(LimitOf(similarity, 0).label, "порог 0%");

  const std::string svg = RunChartSvg({{&similarity, 50}, {&novelty, 30}});
  const size_t first = svg.find("; совпадения: "), second = svg.find("Копий: 3; новизна: наименьшая 20%");
  EXPECT_NE(first, std::string::npos);
  EXPECT_NE(second, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_NE(svg.find(">не менее 30%</text>"), std::string::npos);
  EXPECT_NE(svg.find("height=\"660\""), std::string::npos);
}

TEST(SimilarityChartTest, ABarNamesItsFirstCopies) {
  PercentHistogram h = SimilarityHistogram(10);
  for (int64_t copy = 1; copy <= 12; ++copy) h.Add(Tested(copy, 45, copy % 3 != 0));
  h.Add(Tested(13, 7, true));
  // Copies 3, 6, 9 and 12 are rejected, leaving 8 accepted. The list takes the first eight copies
  // whether accepted or not, so №3 and №6 appear, and 12 - 8 = 4 remain.
  EXPECT_EQ(BarDescription(h, 45), "45%: 12 копий, принято 8: №1, №2, №3, №4, №5, №6, №7, №8 и ещё 4");
  EXPECT_EQ(BarDescription(h, 7), "7%: 1 копия, принято 1: №13");
  EXPECT_EQ(BarDescription(h, 50), "50%: нет копий");
}

}  // namespace
}  // namespace tavrelo
