#pragma once

// The files of the program folder's history, in "history/":
// - "copies.log", the texts: a header ("TAVRELO-HISTORY1" and the log's own random number), then batches
//   appended one after the other, each whole or not at all: a fixed head (magic, CRC-32 of the rest, the
//   sizes, the kind, the time, the run) and the texts compressed with zlib, each a varint length and its
//   bytes. A batch is never changed once written; only "clear" removes them.
// - "shingles-KEY-FROM-TO.bin", what reading the batches from byte FROM to byte TO of the log gives for
//   the checker profile KEY: its distinct shingles, sorted, with the log's number and a CRC-32. They can
//   always be made again from the log, so a broken or stray one is simply dropped.
// Numbers are little-endian.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "similarity/ShingleSet.h"

namespace tavrelo {

inline constexpr std::string_view kHistoryFolderName = "history";
inline constexpr std::string_view kHistoryLogName = "copies.log";

// What a batch holds.
enum class HistoryKind : uint8_t {
  kRunCopies = 1,       // the copies a run accepted and wrote
  kPublishedTexts = 2,  // texts the user added as published
};

struct HistoryBatch {
  uint64_t offset = 0, end = 0;  // in the log: where it starts, and where the next one does
  HistoryKind kind = HistoryKind::kRunCopies;
  uint32_t texts = 0;
  int64_t time = 0;  // seconds since 1970, when it was written
  uint64_t run = 0;  // the same for every batch of one run
};

struct HistoryLogScan {
  bool exists = false;
  uint64_t id = 0;  // the log's own number, which its shingle files name
  std::vector<HistoryBatch> batches;
  uint64_t size = 0;      // of the file
  uint64_t wholeEnd = 0;  // where the last whole batch ends
  // Beyond wholeEnd, what no whole batch follows: the beginning of a batch a write did not finish.
  bool tornTail = false;
  // Places before wholeEnd that are no batch (a damaged disk), skipped to the next whole batch.
  int64_t damaged = 0;
};

// Reads the heads of the batches; where something that is not a batch stands, looks for the next whole
// one. Throws IoError when the file cannot be read or is not a history log.
HistoryLogScan ScanHistoryLog(const std::filesystem::path& log);

// The texts of a batch; throws Error when its bytes are not what was written (a changed or broken file).
std::vector<std::string> ReadHistoryBatch(const std::filesystem::path& log, const HistoryBatch& batch);

// The bytes of the log's header, and of a batch of texts.
std::string HistoryLogHeader(uint64_t id);
std::string EncodeHistoryBatch(HistoryKind kind, int64_t time, uint64_t run,
                               std::span<const std::string> texts);

// A saved set of shingles, as its name tells it.
struct ShingleFile {
  std::filesystem::path path;
  std::string profileKey;
  uint64_t from = 0, to = 0;
  uint64_t bytes = 0;
};
// The saved sets of the folder, of every profile.
std::vector<ShingleFile> ListShingleFiles(const std::filesystem::path& folder);
// Writes the sorted distinct "hashes" as the set of batches [from, to) of log "logId"; returns its path.
std::filesystem::path WriteShingleFile(const std::filesystem::path& folder, std::string_view profileKey,
                                       uint64_t logId, uint64_t from, uint64_t to,
                                       std::span<const uint64_t> hashes);
// The set, or nothing when the file is broken or belongs to another log.
std::optional<SortedShingles> ReadShingleFile(const ShingleFile& file, uint64_t logId);

}  // namespace tavrelo
