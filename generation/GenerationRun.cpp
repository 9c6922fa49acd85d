#include "generation/GenerationRun.h"

#include <algorithm>
#include <optional>

#include "base/Errors.h"
#include "base/FileLock.h"
#include "base/Plural.h"
#include "base/ProgramFolder.h"
#include "base/TextFile.h"
#include "base/Trash.h"
#include "base/WorkerPool.h"
#include "generation/ArticleWriter.h"
#include "generation/CopyBuilder.h"
#include "generation/CopyPipeline.h"
#include "macros/Variants.h"
#include "similarity/ShingleIndex.h"
#include "similarity/Shingles.h"

namespace tavrelo {

void RefuseEmptyTemplate(std::string_view templ) {
  if (IsBlankText(templ)) {
    throw Error(
        "Шаблон пуст: размножать нечего, ничего не записано и не удалено. Впишите текст шаблона или "
        "откройте файл шаблона");
  }
}

ShingleMeasure RunShingleMeasure(const RunOptions& options) {
  ShingleMeasure measure = options.measure;
  measure.dropStopWords = true;
  return measure;
}

GenerationRun::GenerationRun(std::string templ, MacroSet macros, const RunOptions& options,
                             std::filesystem::path home, Random& random, int jobs)
    : template_(std::move(templ)),
      macros_(std::move(macros)),
      options_(options),
      home_(std::move(home)),
      random_(random),
      jobs_(jobs) {}

RunResult GenerationRun::Run(const RunObserver& observer, Diagnostics& diagnostics) {
  std::optional<FileLock> articlesLock;
  if (writing_) {
    RefuseEmptyTemplate(template_);
    // One run at a time writes the articles folder; a second refuses rather than mix its files in.
    articlesLock.emplace(home_ / kArticlesLockFileName, FileLock::Wait::kNo);
    if (!articlesLock->held()) {
      throw Error(
          "В папку статей «" + DisplayName(home_ / kArticlesFolderName) +
          "» сейчас пишет другое размножение (в этой или другой программе Tavrelo). Этот запуск ничего "
          "не записал и ничего не убрал: дождитесь конца того и запустите снова");
    }
  }
  RunResult result;
  const CopyOptions& copy = options_.copy;
  const std::string templ = options_.articles.oneLine ? ToOneLine(template_) : template_;
  const auto articles = home_ / kArticlesFolderName;
  if (options_.clearFolder && writing_) {
    const MovedFiles moved = MoveFilesAway(articles, options_.trash);
    if (observer.cleared) observer.cleared(moved);
  }

  const VariantsTable table = BuildVariantsTable(macros_, copy.separator, home_, diagnostics);
  result.count = CountCopies(table, copy.copies, copy.maxCopies);
  const int64_t total = result.count.copies;
  if (observer.started) observer.started(result.count);

  CopyBuilder builder(macros_, table, copy.prefix, copy.maxNesting, random_);
  ArticleWriter writer(articles, options_.articles, macros_, table, random_);
  WorkerPool pool(jobs_);
  // Copies built ahead keep the workers busy, and the more there are, the less often a worker that has
  // shingled all of them sleeps and is woken again; but no more than some 64 MB of template's worth. A
  // page frame that draws random variants must be drawn before the next copy is built, so then there is
  // no building ahead.
  const bool buildAhead = !(options_.html && FrameDrawsRandom(macros_, table));
  constexpr size_t kAheadBytes = size_t{64} << 20;
  const size_t depth = buildAhead ? std::clamp(kAheadBytes / (templ.size() + 1), size_t{2},
                                               8 * static_cast<size_t>(pool.Jobs()) + 8)
                                  : 1;
  const NoveltyOptions& novelty = options_.novelty;
  const CheckerReader checker(novelty.profile, references_.stemmer);
  CopyPipeline copies(builder, templ, random_, total, depth, RunShingleMeasure(options_), checker,
                      references_, options_.proofread, pool);
  accepted_ = ShingleSet();
  std::vector<uint64_t> unseen;  // of the copy in hand
  // In first-copy comparison only copy 0 is ever a reference.
  ShingleIndex references;
  RunStatus status;
  status.total = total;

  for (int64_t k = 0; k < total; ++k) {
    status.copy = k;
    status.copyAccepted = false;
    status.faults = {};
    try {
      const CopyPipeline::Copy& copy = copies.Take(k);
      if (observer.built) observer.built(status, copy.text);

      if (k == 0) {
        status.similarity = 0;
      } else {
        status.similarity =
            references.MaxSimilarity(options_.firstOnly ? 1 : references.Size(), copy.shingles, &pool);
        status.maximum = std::max(status.maximum, status.similarity);
        if (k == 1 || status.similarity < status.minimum) status.minimum = status.similarity;
      }
      // The workers left only the shingles that nothing known before the run holds.
      unseen.clear();
      constexpr size_t kPrefetchAhead = 16;
      const std::vector<uint64_t>& fresh = copy.fresh;
      for (size_t i = 0; i < std::min(kPrefetchAhead, fresh.size()); ++i) accepted_.Prefetch(fresh[i]);
      for (size_t i = 0; i < fresh.size(); ++i) {
        if (i + kPrefetchAhead < fresh.size()) accepted_.Prefetch(fresh[i + kPrefetchAhead]);
        if (!accepted_.Contains(fresh[i])) unseen.push_back(fresh[i]);
      }
      status.novelty = NoveltyPercent(unseen.size(), copy.checkerShingles);
      result.novelty.all.Add(status.novelty);

      status.faults = copy.faults;
      status.copyAccepted =
          status.similarity <= options_.threshold && status.novelty >= novelty.minimum && copy.faults.empty();
      // Copy 0 is the first-copy comparison's reference whatever became of it.
      if (options_.firstOnly ? k == 0 : status.copyAccepted) references.AddCompared(copy.shingles);
      if (status.copyAccepted) {
        ++status.accepted;
        result.novelty.accepted.Add(status.novelty);
        status.acceptedNovelty = result.novelty.accepted;
        for (uint64_t hash : unseen) accepted_.Insert(hash);
        for (uint64_t hash : copy.published) accepted_.Insert(hash);
      }
      if (observer.tested) observer.tested(status);
      if (status.copyAccepted) {
        // Prepared even when nothing is written: a page frame may draw random variants.
        Article article = writer.Prepare(copy.text, k, options_.html);
        // Stored here, while the workers shingle the copies ahead, so that a failed write ends the run at
        // its own copy. Handing it to a worker instead only adds waiting: the next copy must wait for it.
        if (writing_) {
          writer.Store(std::move(article));
          if (observer.kept) observer.kept(k, copy.text);
        }
      }
    } catch (...) {
      copies.RewindRandomTo(k);
      throw;
    }
    result.built = k + 1;
    if (stop_.load()) {
      result.stopped = true;
      copies.RewindRandomTo(k);
      break;
    }
  }
  result.accepted = status.accepted;
  result.minimum = status.minimum;
  result.maximum = status.maximum;
  return result;
}

void PercentSpread::Add(int32_t percent) {
  least = count == 0 ? percent : std::min(least, percent);
  most = count == 0 ? percent : std::max(most, percent);
  sum += percent;
  ++count;
}

std::string CopyNumberText(int64_t copy, int64_t total) {
  return GroupDigits(static_cast<uint64_t>(copy + 1)) + "/" + GroupDigits(static_cast<uint64_t>(total));
}

std::string SimilarityText(bool firstOnly, int64_t acceptedBefore, int32_t minimum, int32_t maximum) {
  const std::string range = "минимум совпадений - " + std::to_string(minimum) + "%, максимум совпадений - " +
                            std::to_string(maximum) + "%";
  if (firstOnly) return "Процент уникализации текстов (сравнение с первым вариантом): " + range;
  return "Полное сравнение со всеми уникальными вариантами (сейчас " +
         GroupDigits(static_cast<uint64_t>(acceptedBefore)) + "): " + range;
}

std::string ResultText(bool firstOnly, int32_t threshold, int32_t shingleWords, int64_t accepted,
                       int64_t built, int32_t minNovelty) {
  const std::string counts =
      GroupDigits(static_cast<uint64_t>(accepted)) + " из " + GroupDigits(static_cast<uint64_t>(built));
  const std::string novelty =
      minNovelty > 0 ? ", не менее " + std::to_string(minNovelty) + "% нового текста" : std::string();
  const std::string matches = "не более " + std::to_string(threshold) + "% совпадений" +
                              ShingleWordsPhrase(shingleWords) +
                              (firstOnly ? " с первым вариантом" : " с каждым вариантом") + novelty;
  if (firstOnly) return "Прошло проверку на уникальность (" + matches + ") - " + counts;
  return "Прошло полную проверку на уникальность (" + matches + ") - " + counts;
}

std::string NoveltySpreadText(const NoveltyStatistics& novelty, char decimalPoint) {
  auto spread = [decimalPoint](const PercentSpread& s) {
    return "от " + std::to_string(s.least) + "% до " + std::to_string(s.most) + "%, в среднем " +
           OneDecimal(s.Mean(), decimalPoint) + "%";
  };
  if (novelty.all.count == 0) return "копий нет";
  const std::string text = "у копий " + spread(novelty.all);
  return text + (novelty.accepted.count == 0 ? "; принятых нет" : "; у принятых " + spread(novelty.accepted));
}

std::string NoveltyText(const NoveltyStatistics& novelty, const CheckerProfile& profile) {
  return "Новый текст (" + CheckerProfileText(profile) + "): " + NoveltySpreadText(novelty);
}

}  // namespace tavrelo
