#include "project/History.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <random>
#include <set>
#include <utility>

#include "base/Errors.h"
#include "base/FileAppend.h"
#include "base/FileReplace.h"
#include "base/Plural.h"
#include "project/ShingleReading.h"

namespace tavrelo {
namespace {

// Batches are cut at about this many bytes of text: large enough to compress well, small enough that a
// killed run loses little.
constexpr size_t kBatchBytes = size_t{1} << 20;
// Batches waiting for the compression at most.
constexpr size_t kQueuedBatches = 4;
// More saved sets than this for one profile are written again as one.
constexpr size_t kMostShingleFiles = 8;

uint64_t RandomNumber() {
  std::random_device device;
  return (uint64_t{device()} << 32) ^ device() ^
         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// The saved sets of one profile that follow each other from the start of the log, each from one batch's
// start to another's (or the end of the whole ones): the longest at each step. What is left over is of no
// more use.
std::vector<ShingleFile> ChainOf(std::vector<ShingleFile> files, const HistoryLogScan& scan,
                                 std::vector<ShingleFile>& unused) {
  std::set<uint64_t> boundaries = {scan.wholeEnd};
  for (const HistoryBatch& batch : scan.batches) boundaries.insert(batch.offset);
  std::sort(files.begin(), files.end(), [](const ShingleFile& a, const ShingleFile& b) {
    return a.from != b.from ? a.from < b.from : a.to > b.to;
  });
  std::vector<ShingleFile> chain;
  uint64_t at = scan.batches.front().offset;
  for (ShingleFile& file : files) {
    if (file.from == at && file.to > at && boundaries.contains(file.to)) {
      at = file.to;
      chain.push_back(std::move(file));
    } else {
      unused.push_back(std::move(file));
    }
  }
  return chain;
}

// The history's lock, a file of its own beside the log: held by a recorder from start to end, and by
// what takes batches away, so that no two of them work on the log at once.
class HistoryLock {
 public:
  // Throws IoError saying "busy" when another holds it.
  HistoryLock(const std::filesystem::path& folder, const std::string& busy) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    descriptor_ = ::open((folder / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor_ < 0) detail::FailToSave(folder / ".lock", "нельзя открыть", errno);
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
      ::close(descriptor_);
      throw IoError(busy);
    }
  }
  ~HistoryLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  HistoryLock(const HistoryLock&) = delete;
  HistoryLock& operator=(const HistoryLock&) = delete;
  int Release() { return std::exchange(descriptor_, -1); }

 private:
  int descriptor_ = -1;
};

constexpr std::string_view kBusy = "История сейчас пополняется другим запуском";

void RemoveQuietly(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

}  // namespace

History::History(const std::filesystem::path& home) : folder_(home / kHistoryFolderName) {}

HistorySummary History::Summary() const {
  HistorySummary summary;
  const HistoryLogScan scan = ScanHistoryLog(folder_ / kHistoryLogName);
  summary.textBytes = scan.size;
  std::set<uint64_t> runs;
  for (const HistoryBatch& batch : scan.batches) {
    if (batch.kind == HistoryKind::kRunCopies) {
      summary.copies += batch.texts;
      runs.insert(batch.run);
    } else {
      summary.published += batch.texts;
    }
    if (summary.since == 0 || batch.time < summary.since) summary.since = batch.time;
  }
  summary.runs = static_cast<int64_t>(runs.size());
  for (const ShingleFile& file : ListShingleFiles(folder_)) summary.shingleBytes += file.bytes;
  return summary;
}

ShingleSets History::Shingles(const CheckerReader& reader, WorkerPool& pool, const ReadingProgress& progress,
                              Diagnostics& diagnostics) const {
  const std::filesystem::path log = folder_ / kHistoryLogName;
  const HistoryLogScan scan = ScanHistoryLog(log);
  if (scan.batches.empty()) return {};
  const std::string key = CheckerProfileKey(reader.profile());
  const uint64_t start = scan.batches.front().offset, end = scan.wholeEnd;
  if (scan.damaged > 0) {
    diagnostics.Warning("В истории «" + DisplayName(log) + "» повреждено мест: " +
                        std::to_string(scan.damaged) + "; то, что в них было, не учитывается");
  }

  // Other profiles' sets stay, for when the user goes back to one; those of a program that hashed
  // otherwise (another last part of the key) are of no use to any.
  const std::string version = key.substr(key.rfind('-'));
  std::vector<ShingleFile> mine, unused;
  for (ShingleFile& file : ListShingleFiles(folder_)) {
    if (file.profileKey == key) {
      mine.push_back(std::move(file));
    } else if (!file.profileKey.ends_with(version)) {
      unused.push_back(std::move(file));
    }
  }
  std::vector<ShingleFile> chain = ChainOf(std::move(mine), scan, unused);

  std::vector<SortedShingles> sets;
  uint64_t covered = start;
  for (size_t i = 0; i < chain.size(); ++i) {
    std::optional<SortedShingles> set = ReadShingleFile(chain[i], scan.id);
    if (!set) {
      // Broken, or of a log cleared since: its batches and those after are read again.
      unused.insert(unused.end(), chain.begin() + static_cast<ptrdiff_t>(i), chain.end());
      chain.resize(i);
      break;
    }
    sets.push_back(std::move(*set));
    covered = chain[i].to;
  }
  for (const ShingleFile& file : unused) RemoveQuietly(file.path);

  // The batches no saved set covers: read, shingled on the pool, and saved as one more set.
  std::vector<const HistoryBatch*> tail;
  for (const HistoryBatch& batch : scan.batches)
    if (batch.offset >= covered) tail.push_back(&batch);
  if (!tail.empty()) {
    ShingleReading read = ReadShingles(
        tail.size(), [&](size_t i) { return ReadHistoryBatch(log, *tail[i]); },
        [&](size_t i) { return int64_t{tail[i]->texts}; }, reader, pool, progress);
    for (const std::string& why : read.failures) diagnostics.Warning(why + ": эти тексты не учитываются");
    // What could not be read for a reason that may pass is read again next time: no set covers it.
    if (!read.passing) {
      try {
        WriteShingleFile(folder_, key, scan.id, covered, end, read.shingles.Hashes());
      } catch (const Error&) {
        // Only the next run's time is lost: it reads these batches again.
      }
    }
    sets.push_back(std::move(read.shingles));
  }

  // The largest set as it is; the others, small beside it, as one.
  std::sort(sets.begin(), sets.end(), [](const auto& a, const auto& b) { return a.Size() > b.Size(); });
  ShingleSets result;
  if (sets.empty()) return result;
  SortedShingles rest;
  for (size_t i = 1; i < sets.size(); ++i) rest = SortedShingles::Union(rest, sets[i]);
  if (sets.size() > kMostShingleFiles || rest.Size() * 4 > sets[0].Size()) {
    // Too many files, or too much beside the large one: one set again, saved so.
    SortedShingles whole = SortedShingles::Union(sets[0], rest);
    try {
      const std::filesystem::path saved = WriteShingleFile(folder_, key, scan.id, start, end, whole.Hashes());
      for (const ShingleFile& file : ListShingleFiles(folder_))
        if (file.profileKey == key && file.path != saved) RemoveQuietly(file.path);
    } catch (const Error&) {
    }
    result.push_back(std::make_shared<const SortedShingles>(std::move(whole)));
    return result;
  }
  result.push_back(std::make_shared<const SortedShingles>(std::move(sets[0])));
  if (rest.Size() > 0) result.push_back(std::make_shared<const SortedShingles>(std::move(rest)));
  return result;
}

void History::Clear() const {
  HistoryLock lock(folder_, std::string(kBusy) + ": очистить ее можно, когда он закончится");
  // The sets first: a log without them is read again, sets without a log are never used.
  for (const ShingleFile& file : ListShingleFiles(folder_)) RemoveQuietly(file.path);
  std::error_code error;
  std::filesystem::remove(folder_ / kHistoryLogName, error);
  if (error) {
    throw IoError("Не удалось удалить историю «" + DisplayName(folder_ / kHistoryLogName) +
                  "»: " + ErrorCause(error.value()));
  }
}

namespace {

// The batches at the end of the log that one recorder appended, and where they begin.
std::optional<std::pair<History::Addition, uint64_t>> LastAdditionOf(const HistoryLogScan& scan) {
  if (scan.batches.empty()) return std::nullopt;
  const HistoryBatch& last = scan.batches.back();
  History::Addition addition{.kind = last.kind, .time = last.time, .run = last.run};
  uint64_t from = last.offset;
  for (auto it = scan.batches.rbegin();
       it != scan.batches.rend() && it->run == last.run && it->kind == last.kind; ++it) {
    addition.texts += it->texts;
    addition.time = it->time;
    from = it->offset;
  }
  return std::pair{addition, from};
}

}  // namespace

std::optional<History::Addition> History::LastAddition() const {
  const auto last = LastAdditionOf(ScanHistoryLog(folder_ / kHistoryLogName));
  if (!last) return std::nullopt;
  return last->first;
}

std::optional<History::Addition> History::ForgetLastAddition(std::optional<uint64_t> run) const {
  HistoryLock lock(folder_, std::string(kBusy) + ": убрать из нее что-либо можно, когда он закончится");
  const std::filesystem::path log = folder_ / kHistoryLogName;
  const HistoryLogScan scan = ScanHistoryLog(log);
  const auto last = LastAdditionOf(scan);
  if (!last || (run && last->first.run != *run)) return std::nullopt;
  const uint64_t from = last->second;
  // The sets that reach into it go first: a set of batches that are no more would count them still.
  for (const ShingleFile& file : ListShingleFiles(folder_))
    if (file.to > from) RemoveQuietly(file.path);
  if (::truncate(log.c_str(), static_cast<off_t>(from)) != 0)
    detail::FailToSave(log, "нельзя убрать последние добавленные тексты", errno);
  return last->first;
}

HistoryRecorder::HistoryRecorder(const std::filesystem::path& home, HistoryKind kind)
    : folder_(home / kHistoryFolderName), log_(folder_ / kHistoryLogName), kind_(kind), run_(RandomNumber()) {
  HistoryLock lock(folder_, std::string(kBusy) + ": копии этого запуска в нее не добавляются");
  HistoryLogScan scan = ScanHistoryLog(log_);
  if (!scan.exists) {
    // Made whole under its name, or not at all.
    scan.id = RandomNumber();
    WriteOutputFile(log_, HistoryLogHeader(scan.id));
    scan.wholeEnd = HistoryLogHeader(scan.id).size();
  } else if (scan.tornTail) {
    // The beginning of a batch that a write did not finish (a machine that went down meanwhile), with no
    // whole batch after it.
    if (::truncate(log_.c_str(), static_cast<off_t>(scan.wholeEnd)) != 0)
      detail::FailToSave(log_, "нельзя обрезать недописанный пакет", errno);
  }
  logId_ = scan.id;
  from_ = to_ = scan.wholeEnd;
  lock_ = lock.Release();
  worker_ = std::thread([this] { Work(); });
}

HistoryRecorder::~HistoryRecorder() {
  try {
    Finish();
  } catch (const Error&) {
    // Said by Finish to whoever called it; a destructor has nobody to tell.
  }
  {
    std::lock_guard lock(mutex_);
    finishing_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  if (lock_ >= 0) ::close(lock_);
}

void HistoryRecorder::Add(std::string_view text) {
  batch_.emplace_back(text);
  batchBytes_ += text.size();
  if (batchBytes_ >= kBatchBytes) Queue();
}

void HistoryRecorder::Queue() {
  if (batch_.empty()) return;
  {
    // A run faster than the compression waits for it rather than piling up texts in memory.
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return queue_.size() < kQueuedBatches; });
    queue_.push_back(std::move(batch_));
  }
  batch_.clear();
  batchBytes_ = 0;
  wake_.notify_all();
}

void HistoryRecorder::Work() {
  WholeAppends log(log_);
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return finishing_ || !queue_.empty(); });
    if (queue_.empty()) return;
    std::vector<std::string> texts = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    const bool failed = !error_.empty();
    lock.unlock();
    std::string error;
    uint64_t appended = 0;
    const auto texts_in_batch = static_cast<int64_t>(texts.size());
    if (!failed) {
      try {
        const std::string batch = EncodeHistoryBatch(kind_, std::time(nullptr), run_, texts);
        log.Append(batch);
        appended = batch.size();
      } catch (const Error& e) {
        error = e.what();
      } catch (const std::bad_alloc&) {
        error = "Не хватило памяти, чтобы сжать тексты для истории";
      }
    }
    lock.lock();
    busy_ = false;
    to_ += appended;
    if (appended > 0) appended_ += texts_in_batch;
    // After a batch that failed nothing more is appended: the history holds whole batches from the start.
    if (error_.empty()) error_ = error;
    done_.notify_all();
  }
}

void HistoryRecorder::Finish() {
  Queue();
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return queue_.empty() && !busy_; });
  if (!error_.empty()) throw IoError(error_);
}

int64_t HistoryRecorder::Appended() const {
  std::lock_guard lock(mutex_);
  return appended_;
}

void HistoryRecorder::SaveShingles(std::string_view profileKey, std::span<const uint64_t> shingles) const {
  std::lock_guard lock(mutex_);
  if (!error_.empty() || to_ == from_) return;
  WriteShingleFile(folder_, profileKey, logId_, from_, to_, shingles);
}

std::string HistorySummaryText(const HistorySummary& summary) {
  if (summary.Empty()) return "История пуста";
  std::string text = "Копий: " + GroupDigits(static_cast<uint64_t>(summary.copies)) + " из " +
                     CountOf(summary.runs, "запуска", "запусков", "запусков") +
                     ", опубликованных текстов: " + GroupDigits(static_cast<uint64_t>(summary.published));
  char date[32] = "";
  const std::time_t since = static_cast<std::time_t>(summary.since);
  std::tm local{};
  if (localtime_r(&since, &local) != nullptr) std::strftime(date, sizeof date, "%d.%m.%Y", &local);
  text += std::string(", с ") + date;
  const uint64_t bytes = summary.textBytes + summary.shingleBytes;
  if (bytes < 1024 * 1024) return text + "; на диске " + std::to_string((bytes + 1023) / 1024) + " КБ";
  return text + "; на диске " + OneDecimal(static_cast<double>(bytes) / (1024.0 * 1024.0)) + " МБ";
}

}  // namespace tavrelo
