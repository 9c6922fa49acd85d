/*
 * Carries out what the user asks of the history. Each function opens the history of the given
 * folder anew, so nothing is held between calls. AddPublished does the most: it records the texts,
 * closes the recorder, then has the shingles read.
 */
#include "commands/HistoryCommands.h"

#include <ctime>

#include "base/WorkerPool.h"
#include "commands/CheckerStems.h"
#include "project/PublishedTexts.h"

namespace tavrelo::history_command {

HistorySummary Show(const std::filesystem::path& home) {
  return History(home).Summary();
}

std::string Describe(const std::filesystem::path& home) {
  const History history(home);
  std::string text = HistorySummaryText(history.Summary());
  if (const auto last = history.LastAddition()) text += "\nПоследнее добавленное: " + AdditionText(*last);
  return text;
}

Added AddPublished(const std::filesystem::path& home, const std::filesystem::path& folder,
                   CheckerProfile profile, const ReadingProgress& progress, Diagnostics& diagnostics,
                   const std::filesystem::path& hunspellFolder) {
  // Listed before the recorder opens, so a folder that cannot be read throws with the history
  // untouched.
  const std::vector<std::filesystem::path> files = PublishedFiles(folder);
  Added added{.files = files.size()};
  {
    // The block ends the recorder before the history is opened again below to read what it added.
    HistoryRecorder recorder(home, HistoryKind::kPublishedTexts);
    for (size_t i = 0; i < files.size(); ++i) {
      std::string why;
      if (const std::optional<std::string> text = ReadPublishedText(files[i], why)) {
        recorder.Add(*text);
      } else {
        diagnostics.Warning(why);
      }
      // Counts files tried, also those that gave only a warning, so it reaches the total;
      // added.texts takes the recorder's count instead.
      if (progress) progress(static_cast<int64_t>(i + 1), static_cast<int64_t>(files.size()));
    }
    recorder.Finish();
    added.texts = recorder.Appended();
  }
  // Their shingles now, while the user waits for the command anyway.
  const WordStemmer stemmer = StemmerFor(profile, hunspellFolder, diagnostics);
  WorkerPool pool(0);
  // The result is dropped: the call is made for what the history keeps of it.
  History(home).Shingles(CheckerReader(profile, stemmer), pool, {}, diagnostics);
  return added;
}

std::optional<History::Addition> LastAddition(const std::filesystem::path& home) {
  return History(home).LastAddition();
}

std::optional<History::Addition> ForgetLast(const std::filesystem::path& home, std::optional<uint64_t> run) {
  return History(home).ForgetLastAddition(run);
}

void Clear(const std::filesystem::path& home) {
  History(home).Clear();
}

std::string AdditionText(const History::Addition& addition) {
  char when[32] = "";
  const auto time = static_cast<std::time_t>(addition.time);
  std::tm local{};
  // Fills 16 characters and the closing zero for a four-digit year. If the time cannot be
  // converted, "when" stays empty and the text has no date.
  if (localtime_r(&time, &local) != nullptr) std::strftime(when, sizeof when, "%d.%m.%Y %H:%M", &local);
  const std::string what =
      addition.kind == HistoryKind::kRunCopies ? "копии запуска " : "опубликованные тексты ";
  return what + when + " (" + std::to_string(addition.texts) + ")";
}

}  // namespace tavrelo::history_command
