#pragma once

// The copies of a generation run, built ahead in copy order on the calling thread and turned into shingle
// sets on the workers of a pool, then handed out again in copy order. The workers also make each copy's
// checker shingles and look them up in what was known before the run, which does not change meanwhile.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Random.h"
#include "base/WorkerPool.h"
#include "generation/CopyBuilder.h"
#include "generation/RunOptions.h"
#include "similarity/CheckerShingles.h"
#include "similarity/ShingleIndex.h"
#include "similarity/ShingleSet.h"
#include "similarity/TemplateShingles.h"

namespace tavrelo {

class CopyPipeline {
 public:
  struct Copy {
    std::string text;
    ShingleList shingles;
    // The copy's checker shingles: how many, and those the history does not hold, apart by whether the
    // published texts do.
    size_t checkerShingles = 0;
    std::vector<uint64_t> fresh, published;
    std::vector<CopyFault> faults;  // when proofread
  };

  // Builds copies 0 .. total - 1 of "templ" with "builder", which draws from "random"; a copy is built
  // only once the one "depth" places before it has been taken (with depth 1, when it is taken itself).
  // With "proofread" (may be empty), each copy is proofread on the workers too. Everything passed in must
  // outlive the pipeline.
  CopyPipeline(CopyBuilder& builder, std::string_view templ, Random& random, int64_t total, size_t depth,
               const ShingleMeasure& measure, const CheckerReader& checker,
               const NoveltyReferences& references, const CopyProofreader& proofread, WorkerPool& pool);
  // Waits for the copies still being shingled, and drops them.
  ~CopyPipeline();
  CopyPipeline(const CopyPipeline&) = delete;
  CopyPipeline& operator=(const CopyPipeline&) = delete;

  // Copy k, the one after the last taken (0 first), once built and shingled; the calling thread runs
  // queued tasks while it waits. Valid until Take(k + 2). Throws the error that building or shingling
  // copy k raised.
  const Copy& Take(int64_t k);

  // Puts the random generator back to where it stood after building copy k, the last or the one before
  // the last taken, when later copies have been built since: as if the run had never gone past copy k.
  void RewindRandomTo(int64_t k);

 private:
  struct Slot {
    Copy copy;
    std::vector<std::string_view> pieces;  // of copy.text, when shingles_ is usable or copies are proofread
    std::optional<Random> randomAfter;     // the generator after building this copy
    std::exception_ptr error;
    bool ready = false;  // guarded by mutex_
  };
  Slot& SlotOf(int64_t k) { return slots_[static_cast<size_t>(k) % slots_.size()]; }
  void BuildUpTo(int64_t last);
  void Shingle(Slot& slot);
  void SortOutChecker(std::vector<uint64_t>& shingles, Copy& copy) const;

  CopyBuilder& builder_;
  std::string_view templ_;
  Random& random_;
  const int64_t total_;
  const ShingleMeasure measure_;
  const CheckerReader& checker_;
  const NoveltyReferences& references_;
  const CopyProofreader& proofread_;
  TemplateShingles shingles_;  // of the builder's template
  WorkerPool& pool_;
  const size_t depth_;
  std::vector<Slot> slots_;  // depth_ + 1: the copies in hand and the last taken
  int64_t built_ = 0;        // copies built (or failed) so far
  bool buildFailed_ = false;
  std::atomic<bool> dropping_{false};  // the copies still queued need no shingles
  int64_t pending_ = 0;                // shingle tasks not finished; guarded by mutex_
  std::mutex mutex_;
  std::condition_variable done_;
};

}  // namespace tavrelo
