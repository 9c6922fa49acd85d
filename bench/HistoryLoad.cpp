// Loads the history of a program folder for the default checker profile, as a run does before its copies,
// and prints how long that took and what the shingles take in memory (bench/novelty-goals.sh):
//   tavrelo_history_load HOME [WORDS]
// WORDS, the shingle length (4 by default): another length reads every text of the history again, once.
// Prints "seconds shingles bytes_in_memory copies".

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "base/WorkerPool.h"
#include "project/History.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: tavrelo_history_load HOME [WORDS]\n";
    return 2;
  }
  tavrelo::CheckerProfile profile;
  if (argc == 3) profile.words = std::atoi(argv[2]);
  const auto start = std::chrono::steady_clock::now();
  tavrelo::WorkerPool pool(0);
  tavrelo::Diagnostics diagnostics;
  const tavrelo::History history(argv[1]);
  const tavrelo::ShingleSets sets = history.Shingles(tavrelo::CheckerReader(profile), pool, {}, diagnostics);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  size_t shingles = 0, bytes = 0;
  for (const auto& set : sets) {
    shingles += set->Size();
    bytes += set->MemoryBytes();
  }
  std::cout << took.count() << " " << shingles << " " << bytes << " " << history.Summary().copies << "\n";
  return diagnostics.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
