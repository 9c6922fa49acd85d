/*
 * Reads and shingles the items in parallel, each body writing only to its own item's slots, then
 * joins the slots in item order once the loop is over. The slots therefore need no lock, and the
 * failures keep their order whichever item finishes first.
 */
#include "project/ShingleReading.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>

#include "base/Errors.h"

namespace tavrelo {

ShingleReading ReadShingles(size_t count, const std::function<std::vector<std::string>(size_t)>& read,
                            const std::function<int64_t(size_t)>& texts, const CheckerReader& reader,
                            WorkerPool& pool, const ReadingProgress& progress) {
  std::vector<std::vector<uint64_t>> shingles(count);
  std::vector<std::string> failures(count);
  // char, not bool: vector<bool> packs several items into one byte, which workers could not write
  // at the same time.
  std::vector<char> passing(count, 0);
  int64_t total = 0;
  for (size_t i = 0; i < count; ++i) total += texts(i);
  std::atomic<int64_t> done{0};
  std::mutex progressMutex;
  if (progress) progress(0, total);
  // A body must not throw: what goes wrong is told for its item.
  pool.ParallelFor(count, [&](size_t i) {
    try {
      std::vector<uint64_t> one;
      for (const std::string& text : read(i)) {
        reader.ShinglesOfText(text, one);
        shingles[i].insert(shingles[i].end(), one.begin(), one.end());
      }
      // The texts of one item share most of their shingles: each once, or a long history would not fit.
      std::sort(shingles[i].begin(), shingles[i].end());
      shingles[i].erase(std::unique(shingles[i].begin(), shingles[i].end()), shingles[i].end());
      shingles[i].shrink_to_fit();
    } catch (const IoError& e) {
      failures[i] = e.what();
      passing[i] = 1;
    } catch (const Error& e) {
      failures[i] = e.what();
    } catch (const std::bad_alloc&) {
      failures[i] = "Не хватило памяти";
      passing[i] = 1;
    }
    // Failed items count too, so the sum still reaches the total: items of 2 and 3 texts end at 5.
    const int64_t now = done += texts(i);
    if (progress) {
      std::lock_guard lock(progressMutex);
      progress(now, total);
    }
  });
  ShingleReading result;
  std::vector<uint64_t> all;
  for (size_t i = 0; i < count; ++i) {
    all.insert(all.end(), shingles[i].begin(), shingles[i].end());
    // The swap frees each item's memory once it is joined, so that two full copies are not held.
    std::vector<uint64_t>().swap(shingles[i]);
    if (!failures[i].empty()) result.failures.push_back(std::move(failures[i]));
    result.passing = result.passing || passing[i];
  }
  result.shingles = SortedShingles::Of(std::move(all));
  return result;
}

}  // namespace tavrelo
