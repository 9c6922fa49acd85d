#include "similarity/GroupIntersections.h"

#include <gtest/gtest.h>

#include <random>

namespace tavrelo {
namespace {

// Groups that grow as an index's do: each new reference joins some of them, and none loses one. Group
// "child" holds what "parent" does until reference kSplit, as a group split off in an index does.
struct GrowingGroups {
  static constexpr uint32_t kReferences = 6000;
  static constexpr uint32_t kSplit = 2500;
  static constexpr uint32_t kParent = 3, kChild = 5;
  std::vector<std::vector<uint64_t>> bits;
  std::vector<std::vector<uint32_t>> references;  // the same groups as lists, for the sparse form
  std::vector<int32_t> counts;

  explicit GrowingGroups(uint32_t seed) {
    std::mt19937 gen(seed);
    // Held by 1/2, 1/3, 3/4, 1/40 of the references, one held by nearly all, and a split pair.
    const uint32_t share[] = {2, 3, 4, 40, 1000, 2, 2};
    bits.assign(std::size(share), std::vector<uint64_t>(kReferences / 64 + 4, 0));
    references.resize(std::size(share));
    for (uint32_t r = 0; r < kReferences; ++r) {
      counts.push_back(static_cast<int32_t>(50 + gen() % 20));
      for (uint32_t g = 0; g < std::size(share); ++g) {
        bool holds = g == 2 || g == 4 ? gen() % share[g] != 0 : gen() % share[g] == 0;
        if (g == kChild) holds = r < kSplit ? Holds(kParent, r) : gen() % 2 == 0;
        if (!holds) continue;
        bits[g][r / 64] |= uint64_t{1} << (r % 64);
        references[g].push_back(r);
      }
    }
  }
  bool Holds(uint32_t g, uint32_t r) const { return ((bits[g][r / 64] >> (r % 64)) & 1) != 0; }
  GroupIntersections::Group Dense(uint32_t g) const {
    GroupIntersections::Group group;
    group.id = g;
    group.bits = bits[g].data();
    group.blocks = bits[g].size() / 4;
    return group;
  }
  GroupIntersections::Group Sparse(uint32_t g) const {
    GroupIntersections::Group group = Dense(g);
    group.bits = nullptr;
    group.references = references[g];
    return group;
  }
};

// The invariants of an entry and of its sides, checked against the groups themselves.
void ExpectHolders(const GrowingGroups& groups, const std::vector<uint32_t>& key,
                   const GroupIntersections::Holders& holders, size_t n) {
  std::vector<uint32_t> expected;
  for (uint32_t r = 0; r < holders.covered; ++r) {
    bool all = true;
    for (uint32_t g : key) all = all && groups.Holds(g, r);
    if (all) expected.push_back(r);
  }
  ASSERT_GE(holders.covered, n);
  ASSERT_EQ(holders.ids, expected);
  std::vector<std::pair<int32_t, uint32_t>> byCount;
  for (uint32_t r : expected) byCount.emplace_back(groups.counts[r], r);
  std::sort(byCount.begin(), byCount.end());
  ASSERT_EQ(holders.byCount, byCount);
}

void ExpectSide(const GrowingGroups& groups, const GroupIntersections::Holders& holders, uint32_t g,
                const GroupIntersections::Side& side, size_t n) {
  ASSERT_GE(side.covered, n);
  std::vector<uint32_t> expected;
  for (uint32_t r : holders.ids) {
    if (r < side.covered && groups.Holds(g, r) == side.listsHolders) expected.push_back(r);
  }
  ASSERT_EQ(side.references, expected) << "group " << g << " below " << side.covered;
}

TEST(GroupIntersectionsTest, HoldersAndSidesStayExactAsTheReferencesGrow) {
  const GrowingGroups groups(3);
  const std::vector<std::vector<uint32_t>> keys = {{0}, {0, 1}, {2}, {2, 4}, {1, 2}};
  for (bool sparse : {false, true}) {
    GroupIntersections intersections;
    // Asked at growing n, now and then at a smaller one, each key and each other group in turn.
    for (size_t n = 1; n <= GrowingGroups::kReferences; n += 1 + n / 7) {
      const size_t asked = n % 5 == 0 ? n / 2 : n;
      for (const std::vector<uint32_t>& key : keys) {
        std::vector<GroupIntersections::Group> keyGroups;
        for (uint32_t g : key) keyGroups.push_back(groups.Dense(g));
        GroupIntersections::Holders& holders = intersections.Of(keyGroups, asked, groups.counts);
        ExpectHolders(groups, key, holders, asked);
        for (uint32_t g = 0; g < groups.bits.size(); ++g) {
          const GroupIntersections::Group group = sparse ? groups.Sparse(g) : groups.Dense(g);
          ExpectSide(groups, holders, g, intersections.SideOf(holders, group, asked), asked);
        }
      }
    }
  }
}

TEST(GroupIntersectionsTest, EntriesDroppedForRoomAreMadeAgainExactly) {
  // Many keys of many groups each over few references: the entries pile up past the spare room and the
  // least used go, so that what is held stays within it; asked again, an entry is made anew.
  const GrowingGroups groups(5);
  GroupIntersections intersections;
  const std::vector<uint64_t> all(4, ~0ull);
  constexpr uint32_t kKeySize = 1000;
  const auto keys = static_cast<uint32_t>(2 * GroupIntersections::kSpareReferences / kKeySize);
  for (int round = 0; round < 2; ++round) {
    for (uint32_t id = 0; id < keys; ++id) {
      std::vector<GroupIntersections::Group> key(kKeySize);
      for (uint32_t i = 0; i < key.size(); ++i) {
        key[i].id = id * kKeySize + i;
        key[i].bits = all.data();
        key[i].blocks = 1;
      }
      const GroupIntersections::Holders& holders = intersections.Of(key, 100, groups.counts);
      ASSERT_EQ(holders.ids.size(), 100u);
      ASSERT_EQ(holders.ids.back(), 99u);
      ASSERT_LE(intersections.HeldReferences(), 100 * GroupIntersections::kReferencesPerReference +
                                                    GroupIntersections::kSpareReferences + 2 * kKeySize);
    }
  }
}

}  // namespace
}  // namespace tavrelo
