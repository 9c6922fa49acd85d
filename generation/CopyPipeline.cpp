#include "generation/CopyPipeline.h"

namespace tavrelo {

CopyPipeline::CopyPipeline(CopyBuilder& builder, std::string_view templ, Random& random, int64_t total,
                           size_t depth, const ShingleMeasure& measure, const CheckerReader& checker,
                           const NoveltyReferences& references, const CopyProofreader& proofread,
                           WorkerPool& pool)
    : builder_(builder),
      templ_(builder.Prepare(templ)),
      random_(random),
      total_(total),
      measure_(measure),
      checker_(checker),
      references_(references),
      proofread_(proofread),
      shingles_(templ_, builder.Prefix(), measure, &checker),
      pool_(pool),
      depth_(std::max<size_t>(1, depth)),
      slots_(depth_ + 1) {}

CopyPipeline::~CopyPipeline() {
  // The tasks refer to the slots: they must all be over before the slots go.
  dropping_.store(true);
  while (pool_.RunPendingTask()) {
  }
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return pending_ == 0; });
}

void CopyPipeline::SortOutChecker(std::vector<uint64_t>& shingles, Copy& copy) const {
  copy.checkerShingles = shingles.size();
  copy.fresh.clear();
  copy.published.clear();
  if (references_.history.empty() && !references_.published) {
    copy.fresh.swap(shingles);
    return;
  }
  for (uint64_t hash : shingles) {
    if (AnyContains(references_.history, hash)) continue;
    const bool published = references_.published && references_.published->Contains(hash);
    (published ? copy.published : copy.fresh).push_back(hash);
  }
}

void CopyPipeline::Shingle(Slot& slot) {
  if (!dropping_.load()) {
    try {
      // Most copies from the template's words found once; the rest read whole, to the same lists.
      Copy& copy = slot.copy;
      thread_local CopyWords words;
      thread_local WordList whole;
      thread_local std::vector<uint64_t> checker;
      if (shingles_.Usable() && shingles_.Read(slot.pieces, words)) {
        if (words.crcs.size() > static_cast<size_t>(measure_.words)) {
          MakeShinglesOfWordHashes(words.crcs, words.sizes, measure_.words, copy.shingles);
        } else {
          // No more words than a shingle: one hash of all of them, which the words' hashes cannot give.
          GetShingles(copy.text, measure_, copy.shingles);
        }
        checker_.DistinctShingles(words.checker, checker);
      } else {
        ReadWords(copy.text, whole);
        checker_.DistinctShinglesOfWords(whole, checker);
        MeasureWords(measure_, whole);
        MakeShingles(whole, measure_.words, copy.shingles);
      }
      SortOutChecker(checker, copy);
      copy.faults.clear();
      if (proofread_) copy.faults = proofread_(copy.text, slot.pieces);
    } catch (...) {
      slot.error = std::current_exception();
    }
  }
  std::lock_guard lock(mutex_);
  slot.ready = true;
  --pending_;
  done_.notify_all();
}

void CopyPipeline::BuildUpTo(int64_t last) {
  while (!buildFailed_ && built_ <= last && built_ < total_) {
    Slot& slot = SlotOf(built_);
    {
      std::lock_guard lock(mutex_);
      slot.ready = false;
    }
    slot.error = nullptr;
    try {
      const bool pieces = shingles_.Usable() || proofread_;
      builder_.Build(templ_, built_, slot.copy.text, pieces ? &slot.pieces : nullptr);
    } catch (...) {
      // Nothing is built after a failed copy, so the generator stays where the failure left it.
      slot.error = std::current_exception();
      buildFailed_ = true;
      std::lock_guard lock(mutex_);
      slot.ready = true;
      ++built_;
      return;
    }
    slot.randomAfter = random_;
    {
      std::lock_guard lock(mutex_);
      ++pending_;
    }
    pool_.Post([this, &slot] { Shingle(slot); });
    ++built_;
  }
}

const CopyPipeline::Copy& CopyPipeline::Take(int64_t k) {
  // Up to depth copies from k on; the slot of copy k - 1 is left alone, for RewindRandomTo. They are
  // built once half of them have been taken, together, so that a worker that waits for them wakes once
  // for all of those, not once for every copy.
  if (built_ <= k + static_cast<int64_t>(depth_ / 2)) BuildUpTo(k + static_cast<int64_t>(depth_) - 1);
  Slot& slot = SlotOf(k);
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (slot.ready) break;
    }
    if (pool_.RunPendingTask()) continue;
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&slot] { return slot.ready; });
    break;
  }
  if (slot.error) std::rethrow_exception(slot.error);
  return slot.copy;
}

void CopyPipeline::RewindRandomTo(int64_t k) {
  if (built_ > k + 1 && SlotOf(k).randomAfter) random_ = *SlotOf(k).randomAfter;
}

}  // namespace tavrelo
