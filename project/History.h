#pragma once

// The program folder's history: the texts of the copies that earlier runs accepted and wrote, and the
// published texts the user added, so that a run's copies are new against them too, whatever checker
// profile the run uses. What is saved of it survives a killed program and a full disk: the history is
// then as it was before, or holds only whole batches of texts.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/Diagnostics.h"
#include "base/WorkerPool.h"
#include "project/HistoryFiles.h"
#include "project/PublishedTexts.h"
#include "similarity/CheckerShingles.h"
#include "similarity/ShingleSet.h"

namespace tavrelo {

struct HistorySummary {
  int64_t runs = 0;                          // runs whose copies it holds
  int64_t copies = 0;                        // their copies
  int64_t published = 0;                     // texts added as published
  int64_t since = 0;                         // seconds since 1970 of its first batch; 0 when it is empty
  uint64_t textBytes = 0, shingleBytes = 0;  // on disk: the texts, and the saved shingle sets
  bool Empty() const { return copies == 0 && published == 0; }
};

class History {
 public:
  explicit History(const std::filesystem::path& home);

  const std::filesystem::path& folder() const { return folder_; }
  // Throws IoError when the history cannot be read.
  HistorySummary Summary() const;

  // The checker shingles of every text the history holds, for the reader's profile: its saved sets, and
  // the texts they do not cover read now, on the pool, with a set of them saved for the next time. A
  // batch that does not read back, or a damaged place, is left out, with a warning. None for an empty
  // history. Throws IoError when the history cannot be read.
  ShingleSets Shingles(const CheckerReader& reader, WorkerPool& pool, const ReadingProgress& progress,
                       Diagnostics& diagnostics) const;

  // Removes every text and every saved set, also of a history that cannot be read. Throws IoError, also
  // while a run adds to the history.
  void Clear() const;

  // What was added last: the copies of one run, or the texts of one folder.
  struct Addition {
    HistoryKind kind = HistoryKind::kRunCopies;
    int64_t texts = 0;
    int64_t time = 0;
    uint64_t run = 0;  // the number of the recorder that added it
  };
  // The last addition, if there is one.
  std::optional<Addition> LastAddition() const;
  // Takes the last addition out again, as if it had never been made, and returns it; with "run", only when
  // that recorder made it. Throws IoError, also while a run adds to the history.
  std::optional<Addition> ForgetLastAddition(std::optional<uint64_t> run = std::nullopt) const;

 private:
  std::filesystem::path folder_;
};

// Texts appended to the history as they come, in batches of about a megabyte compressed on a thread of
// its own, so that the run goes on meanwhile. Each batch is appended whole or not at all. One recorder at a
// time: it holds the history's lock from start to end.
class HistoryRecorder {
 public:
  // Throws IoError when the history cannot be written, or another recorder holds it.
  HistoryRecorder(const std::filesystem::path& home, HistoryKind kind);
  // Waits for the batches in hand; what Finish was not called for is appended too, but its errors are lost.
  ~HistoryRecorder();
  HistoryRecorder(const HistoryRecorder&) = delete;
  HistoryRecorder& operator=(const HistoryRecorder&) = delete;

  void Add(std::string_view text);
  // Appends what is left and waits for it. Throws IoError of the first batch that could not be appended;
  // the history then holds the batches before it.
  void Finish();
  // The texts appended so far, whole; and the number its batches carry (Addition::run).
  int64_t Appended() const;
  uint64_t Run() const { return run_; }

  // After Finish: saves "shingles", the checker shingles of the recorded texts that the history did not
  // hold when the run began, as the profile's set of what this recorder appended.
  void SaveShingles(std::string_view profileKey, std::span<const uint64_t> shingles) const;

 private:
  void Work();
  void Queue();

  std::filesystem::path folder_, log_;
  int lock_ = -1;
  HistoryKind kind_;
  uint64_t logId_ = 0, run_ = 0;
  uint64_t from_ = 0;  // where the log ended when recording began
  std::vector<std::string> batch_;
  size_t batchBytes_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<std::vector<std::string>> queue_;  // guarded by mutex_, as the three below
  bool finishing_ = false;
  bool busy_ = false;
  std::string error_;
  uint64_t to_ = 0;  // where the log ends after the last batch appended
  int64_t appended_ = 0;
  std::thread worker_;
};

// What the history holds, in words (UTF-8): "Копий: 2 000 из 3 запусков, опубликованных текстов: 150, с
// 19.12.2026; на диске 1,2 МБ" or "История пуста".
std::string HistorySummaryText(const HistorySummary& summary);

}  // namespace tavrelo
