#include "generation/SiteOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace tavrelo {
namespace {

// Labels increase along the list whatever lands where: sites spread evenly, sites that keep landing
// after one and the same site, and sites that keep landing after the newest one, which is where
// relabelling is needed again and again.
TEST(SiteOrderTest, LabelsFollowTheOrderWhereverSitesLand) {
  enum Where { kAnywhere, kAfterTheFirst, kAfterTheNewest };
  for (Where where : {kAnywhere, kAfterTheFirst, kAfterTheNewest}) {
    std::mt19937 gen(31 + where);
    SiteOrder order;
    std::vector<int32_t> expected = {0, 1, 2};
    order.Reset(expected.size());
    const uint64_t relabellings = order.Relabellings();
    for (int step = 0; step < 6000; ++step) {
      int32_t after = where == kAnywhere        ? expected[gen() % expected.size()]
                      : where == kAfterTheFirst ? 0
                                                : static_cast<int32_t>(order.Size()) - 1;
      const uint32_t count = 1 + gen() % 3;
      const auto first = static_cast<int32_t>(order.Size());
      order.InsertAfter(after, first, count);
      const auto at = std::find(expected.begin(), expected.end(), after) + 1;
      std::vector<int32_t> made(count);
      for (uint32_t i = 0; i < count; ++i) made[i] = first + static_cast<int32_t>(i);
      expected.insert(at, made.begin(), made.end());
      ASSERT_EQ(order.Size(), expected.size());
      if (step % 97 == 0 || step > 5900) {
        for (size_t i = 1; i < expected.size(); ++i) {
          ASSERT_LT(order.Label(expected[i - 1]), order.Label(expected[i]))
              << "where " << where << " step " << step;
        }
        ASSERT_LT(order.Label(expected.back()), SiteOrder::kLabelEnd);
      }
    }
    // Landing in one place runs out of room between neighbours: labels are spread anew, and counted.
    if (where != kAnywhere) {
      EXPECT_GT(order.Relabellings(), relabellings);
    }
  }
}

// A list reset for a new level holds its sites in order, however many the one before held.
TEST(SiteOrderTest, ResetStartsAnewOfAnySize) {
  SiteOrder order;
  order.Reset(5);
  order.InsertAfter(2, 5, 4);
  for (size_t count : {size_t{3}, size_t{0}, size_t{1000}}) {
    order.Reset(count);
    EXPECT_EQ(order.Size(), count);
    for (size_t s = 1; s < count; ++s) {
      ASSERT_LT(order.Label(static_cast<int32_t>(s - 1)), order.Label(static_cast<int32_t>(s)));
    }
  }
}

}  // namespace
}  // namespace tavrelo
