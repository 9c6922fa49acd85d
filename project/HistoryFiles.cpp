/*
 * Packs texts into checksummed batches for an append-only log, reads them back, and stores sorted
 * shingle sets in files of their own. ScanHistoryLog walks the batch heads and yields byte ranges;
 * ReadHistoryBatch takes such a range of the same log and unpacks its texts. The scan accepts a
 * batch by its head alone, so a changed body shows up only when the batch is read, except after
 * damage, where the search for the next batch checks the CRC too. A shingle file is bound to one
 * log by the id from its header and to a byte range of it. No state is kept between calls.
 */
#include "project/HistoryFiles.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>

#include "base/Errors.h"
#include "base/FileReplace.h"
#include "similarity/Shingles.h"

namespace tavrelo {
namespace {

constexpr std::string_view kLogMagic = "TAVRELO-HISTORY1";
constexpr size_t kLogHeaderSize = 16 + 8;
constexpr uint32_t kBatchMagic = 0x31485654;  // "TVH1"
// magic, crc, packed size, texts, time, run, raw size, kind and three spare bytes
constexpr size_t kBatchHeadSize = 4 + 4 + 4 + 4 + 8 + 8 + 4 + 4;
constexpr std::string_view kShingleMagic = "TVRSHNG1";
constexpr size_t kShingleHeadSize = 8 + 8 + 8 + 8 + 8;

// Writes the low "bytes" bytes, lowest first; higher bits are dropped, so a value must fit its
// field.
void Put(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The caller makes sure that "in" reaches at + bytes. The cast to unsigned char keeps bytes from
// 0x80 up from being sign-extended over the higher ones.
uint64_t Get(std::string_view in, size_t at, int bytes) {
  uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= uint64_t{static_cast<unsigned char>(in[at + i])} << (8 * i);
  return value;
}

// Returns fewer bytes than asked when the file ends first, so callers compare the size before they
// decode anything.
std::string ReadRange(std::ifstream& in, uint64_t offset, size_t size) {
  std::string bytes(size, '\0');
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<size_t>(in.gcount()));
  // A short read leaves the stream failed, and the next seek on it would then do nothing; the
  // search and the scan reuse one stream.
  in.clear();
  return bytes;
}

std::ifstream OpenForReading(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw IoError("Не удалось прочитать файл «" + DisplayName(file) + "»");
  return in;
}

}  // namespace

std::string HistoryLogHeader(uint64_t id) {
  std::string header(kLogMagic);
  Put(header, id, 8);
  return header;
}

std::string EncodeHistoryBatch(HistoryKind kind, int64_t time, uint64_t run,
                               std::span<const std::string> texts) {
  std::string raw;
  for (const std::string& text : texts) {
    // Seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes 0xAC
    // 0x02. The test stands after the write, so an empty text still gets its one zero byte.
    for (uint64_t size = text.size();; size >>= 7) {
      raw += static_cast<char>((size & 0x7F) | (size >= 0x80 ? 0x80 : 0));
      if (size < 0x80) break;
    }
    raw += text;
  }
  // The worst-case size, so that compress2 cannot run out of room; it then puts the real size into
  // packedSize.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    throw Error("Не удалось сжать тексты для истории");
  }
  packed.resize(packedSize);
  std::string batch;
  Put(batch, kBatchMagic, 4);
  Put(batch, 0, 4);  // the CRC, once the rest is known
  Put(batch, packed.size(), 4);
  Put(batch, texts.size(), 4);
  Put(batch, static_cast<uint64_t>(time), 8);
  Put(batch, run, 8);
  Put(batch, raw.size(), 4);
  Put(batch, static_cast<uint8_t>(kind), 1);
  Put(batch, 0, 3);
  batch += packed;
  // From byte 8 on, past the magic and the CRC field itself, so the sizes, time, run and kind are
  // covered as well as the packed texts.
  const uint32_t crc = Crc32(std::string_view(batch).substr(8));
  for (int i = 0; i < 4; ++i) batch[4 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
  return batch;
}

namespace {

// Whether a whole batch starts at "at": its head, its size within the file, its CRC.
bool WholeBatchAt(std::ifstream& in, uint64_t at, uint64_t size) {
  const std::string head = ReadRange(in, at, kBatchHeadSize);
  if (head.size() < kBatchHeadSize || Get(head, 0, 4) != kBatchMagic) return false;
  const uint64_t end = at + kBatchHeadSize + Get(head, 8, 4);
  // Tested before the body is read: four matching bytes met by chance can be followed by any
  // packed size, up to 4 GB.
  if (end > size) return false;
  const std::string bytes = ReadRange(in, at, static_cast<size_t>(end - at));
  return bytes.size() == end - at && Get(bytes, 4, 4) == Crc32(std::string_view(bytes).substr(8));
}

// The next whole batch after "from", or "size" when there is none.
uint64_t NextWholeBatch(std::ifstream& in, uint64_t from, uint64_t size) {
  constexpr size_t kChunk = size_t{1} << 20;
  const std::string magic = [] {
    std::string bytes;
    Put(bytes, kBatchMagic, 4);
    return bytes;
  }();
  for (uint64_t at = from; at < size; at += kChunk) {
    // Three bytes more than the step, so that a magic lying across two chunks is found: one that
    // starts at the chunk's last byte still has its other three here.
    const std::string chunk = ReadRange(in, at, kChunk + magic.size() - 1);
    for (size_t p = chunk.find(magic); p != std::string::npos && p < kChunk; p = chunk.find(magic, p + 1)) {
      // Compressed data may contain the magic by chance, so a match counts only when the CRC
      // agrees as well.
      if (WholeBatchAt(in, at + p, size)) return at + p;
    }
  }
  return size;
}

}  // namespace

HistoryLogScan ScanHistoryLog(const std::filesystem::path& log) {
  HistoryLogScan scan;
  std::error_code error;
  // No log yet is not an error: the result has "exists" false and no batches.
  if (!std::filesystem::exists(log, error)) return scan;
  std::ifstream in = OpenForReading(log);
  scan.exists = true;
  scan.size = std::filesystem::file_size(log, error);
  const std::string header = ReadRange(in, 0, kLogHeaderSize);
  if (header.size() < kLogHeaderSize || !header.starts_with(kLogMagic))
    throw IoError("Файл «" + DisplayName(log) + "» - не история копий программы");
  scan.id = Get(header, 16, 8);
  uint64_t at = kLogHeaderSize;
  while (at < scan.size) {
    const std::string head = ReadRange(in, at, kBatchHeadSize);
    // A head cut short by the end of the file gets an end beyond the file, which the test below
    // refuses.
    const uint64_t end =
        head.size() == kBatchHeadSize ? at + kBatchHeadSize + Get(head, 8, 4) : scan.size + 1;
    if (head.size() == kBatchHeadSize && Get(head, 0, 4) == kBatchMagic && end <= scan.size) {
      scan.batches.push_back({.offset = at,
                              .end = end,
                              .kind = static_cast<HistoryKind>(Get(head, 36, 1)),
                              .texts = static_cast<uint32_t>(Get(head, 12, 4)),
                              .time = static_cast<int64_t>(Get(head, 16, 8)),
                              .run = Get(head, 24, 8)});
      at = end;
      continue;
    }
    // Not a whole batch: the last one a write did not finish, or damage with whole batches after it.
    const uint64_t next = NextWholeBatch(in, at + 1, scan.size);
    if (next == scan.size) {
      // "at" stays where the tail begins and becomes wholeEnd. With a batch at 24 to 1024 and a
      // file of 1100 bytes whose rest is torn, wholeEnd is 1024.
      scan.tornTail = true;
      break;
    }
    // Counts places, not batches: two broken batches side by side are skipped in one step and
    // count once.
    ++scan.damaged;
    at = next;
  }
  scan.wholeEnd = std::min(at, scan.size);
  return scan;
}

std::vector<std::string> ReadHistoryBatch(const std::filesystem::path& log, const HistoryBatch& batch) {
  std::ifstream in = OpenForReading(log);
  const std::string bytes = ReadRange(in, batch.offset, static_cast<size_t>(batch.end - batch.offset));
  const auto broken = [&] {
    return Error("В истории копий «" + DisplayName(log) + "» поврежден пакет с байта " +
                 std::to_string(batch.offset));
  };
  if (bytes.size() != batch.end - batch.offset || bytes.size() < kBatchHeadSize ||
      Get(bytes, 4, 4) != Crc32(std::string_view(bytes).substr(8))) {
    throw broken();
  }
  // Taken from the head only after the CRC has matched. uncompress changes rawSize to what it
  // really produced, so the comparison afterwards also catches a shorter result.
  uLongf rawSize = static_cast<uLongf>(Get(bytes, 32, 4));
  std::string raw(rawSize, '\0');
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                 reinterpret_cast<const Bytef*>(bytes.data() + kBatchHeadSize),
                 static_cast<uLong>(bytes.size() - kBatchHeadSize)) != Z_OK ||
      rawSize != raw.size()) {
    throw broken();
  }
  std::vector<std::string> texts;
  for (size_t at = 0; at < raw.size();) {
    uint64_t size = 0;
    // Undoes the length coding of EncodeHistoryBatch: 0xAC 0x02 gives 44 + (2 << 7) = 300. The
    // shift limit ends a length after ten bytes at most.
    for (int shift = 0; at < raw.size() && shift < 64; shift += 7) {
      const auto byte = static_cast<unsigned char>(raw[at++]);
      size |= uint64_t{byte & 0x7Fu} << shift;
      if ((byte & 0x80) == 0) break;
    }
    // Compared with what remains instead of adding to "at", since the sum could overflow for a
    // huge length.
    if (size > raw.size() - at) throw broken();
    texts.emplace_back(raw.substr(at, static_cast<size_t>(size)));
    at += static_cast<size_t>(size);
  }
  if (texts.size() != batch.texts) throw broken();
  return texts;
}

std::vector<ShingleFile> ListShingleFiles(const std::filesystem::path& folder) {
  std::vector<ShingleFile> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    // shingles-KEY-FROM-TO.bin; the key has dashes of its own.
    if (!name.starts_with("shingles-") || !name.ends_with(".bin")) continue;
    // 9 is the length of "shingles-", 13 that plus ".bin". The numbers are split off from the
    // right because of the dashes in the key: "a-b-24-1024" gives key "a-b", from 24, to 1024.
    const std::string stem = name.substr(9, name.size() - 13);
    const size_t last = stem.rfind('-');
    // With the dash at 0, last - 1 would wrap round and the search would start from the end again.
    const size_t before =
        last == std::string::npos || last == 0 ? std::string::npos : stem.rfind('-', last - 1);
    if (before == std::string::npos) continue;
    try {
      ShingleFile file{.path = entry.path(),
                       .profileKey = stem.substr(0, before),
                       .from = std::stoull(stem.substr(before + 1, last - before - 1)),
                       .to = std::stoull(stem.substr(last + 1))};
      file.bytes = entry.file_size(error);
      files.push_back(std::move(file));
    } catch (const std::exception&) {
      // Not one of ours.
    }
  }
  return files;
}

std::filesystem::path WriteShingleFile(const std::filesystem::path& folder, std::string_view profileKey,
                                       uint64_t logId, uint64_t from, uint64_t to,
                                       std::span<const uint64_t> hashes) {
  std::string bytes(kShingleMagic);
  Put(bytes, logId, 8);
  Put(bytes, from, 8);
  Put(bytes, to, 8);
  Put(bytes, hashes.size(), 8);
  const size_t at = bytes.size();
  // Room for the hashes and the closing CRC, which covers everything before it, the head included.
  bytes.resize(at + hashes.size() * 8 + 4);
  // Little-endian like the rest; this is the machine's own order on the platforms the program is built for.
  static_assert(std::endian::native == std::endian::little);
  if (!hashes.empty()) std::memcpy(bytes.data() + at, hashes.data(), hashes.size() * 8);
  const uint32_t crc = Crc32(std::string_view(bytes).substr(0, bytes.size() - 4));
  for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
  const std::filesystem::path path = folder / ("shingles-" + std::string(profileKey) + "-" +
                                               std::to_string(from) + "-" + std::to_string(to) + ".bin");
  // Unflushed is enough: a set left incomplete by a crash fails the checks in ReadShingleFile, and
  // the log still has the texts to build it from.
  WriteOutputFile(path, bytes, Durability::kUnflushed);
  return path;
}

std::optional<SortedShingles> ReadShingleFile(const ShingleFile& file, uint64_t logId) {
  std::ifstream in(file.path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string head = ReadRange(in, 0, kShingleHeadSize);
  // The range in the head must match the one in the name, so a renamed file is refused, as is one
  // made for a log with another id.
  if (head.size() != kShingleHeadSize || !head.starts_with(kShingleMagic) || Get(head, 8, 8) != logId ||
      Get(head, 16, 8) != file.from || Get(head, 24, 8) != file.to) {
    return std::nullopt;
  }
  const uint64_t count = Get(head, 32, 8);
  // The size must fit the count exactly: 3 hashes make 40 + 24 + 4 = 68 bytes.
  if (file.bytes != kShingleHeadSize + count * 8 + 4) return std::nullopt;
  const std::string bytes = ReadRange(in, 0, static_cast<size_t>(file.bytes));
  if (bytes.size() != file.bytes ||
      Get(bytes, bytes.size() - 4, 4) != Crc32(std::string_view(bytes).substr(0, bytes.size() - 4))) {
    return std::nullopt;
  }
  std::vector<uint64_t> hashes(static_cast<size_t>(count));
  if (count > 0) std::memcpy(hashes.data(), bytes.data() + kShingleHeadSize, static_cast<size_t>(count) * 8);
  // Written sorted and distinct; a file that says otherwise is not taken at its word.
  if (!std::is_sorted(hashes.begin(), hashes.end()) ||
      std::adjacent_find(hashes.begin(), hashes.end()) != hashes.end()) {
    return std::nullopt;
  }
  return SortedShingles::OfSorted(std::move(hashes));
}

}  // namespace tavrelo
