#include "generation/GenerationRun.h"

#include <algorithm>
#include <exception>

#include "base/WorkerPool.h"
#include "generation/ArticleWriter.h"
#include "generation/CopyBuilder.h"
#include "generation/CopyPipeline.h"
#include "macros/Variants.h"
#include "similarity/ShingleIndex.h"

namespace tavrelo {

GenerationRun::GenerationRun(std::string templ, const MacroSet& macros, const Settings& config,
                             std::filesystem::path home, Random& random, int jobs)
    : template_(std::move(templ)),
      macros_(macros),
      config_(config),
      home_(std::move(home)),
      random_(random),
      jobs_(jobs) {}

RunResult GenerationRun::Run(const RunObserver& observer) {
  RunResult result;
  const std::string templ = config_.OneLine ? ToOneLine(template_) : template_;
  const auto articles = home_ / kArticlesFolderName;
  if (config_.ClearFolder && writing_) ClearArticlesFolder(articles);

  const VariantsTable table = BuildVariantsTable(macros_, config_.Separator, home_);
  result.warnings = table.warnings;
  result.count = CountCopies(table, config_);
  const int64_t total = result.count.copies;
  if (observer.started) observer.started(result.count);

  CopyBuilder builder(macros_, table, config_.Prefix, config_.MaxNesting, random_);
  ArticleWriter writer(
      articles, {.saveOne = config_.SaveOne, .oneLine = config_.OneLine, .encoding = config_.ArticleEncoding},
      macros_, table, random_);
  WorkerPool pool(jobs_);
  // Copies built ahead keep the workers busy; a page frame that draws random variants must be drawn
  // before the next copy is built, so then there is no building ahead.
  const bool buildAhead = !(config_.SaveHtml && FrameDrawsRandom(macros_, table));
  const size_t depth = buildAhead ? 4 * static_cast<size_t>(pool.Jobs()) + 4 : 1;
  CopyPipeline copies(builder, templ, random_, total, depth, config_.Lemmatize, pool);
  // In first-copy comparison only copy 0 is ever a reference.
  ShingleIndex references;
  RunStatus status;
  status.total = total;

  // The file of an accepted copy is stored while the next copy is tested; its end is awaited before
  // anything of the next copy is reported, so that a failed write ends the run at its own copy.
  PendingTask store(pool);
  int64_t storing = -1;  // the copy whose file is being stored
  auto finishStore = [&] {
    try {
      store.Wait();
    } catch (...) {
      copies.RewindRandomTo(storing);
      throw;
    }
  };

  for (int64_t k = 0; k < total; ++k) {
    status.copy = k;
    status.copyAccepted = false;
    const CopyPipeline::Copy* copy = nullptr;
    std::exception_ptr takeError;
    try {
      copy = &copies.Take(k);
    } catch (...) {
      takeError = std::current_exception();
    }
    // A failed store of an earlier copy ends the run there, before anything of this copy counts.
    finishStore();
    try {
      if (takeError) std::rethrow_exception(takeError);
      if (observer.built) observer.built(status, copy->text);

      if (k == 0) {
        references.Add(copy->shingles);
        status.similarity = 0;
      } else {
        status.similarity =
            references.MaxSimilarity(config_.FirstOnly ? 1 : references.Size(), copy->shingles, &pool);
        status.maximum = std::max(status.maximum, status.similarity);
        if (k == 1 || status.similarity < status.minimum) status.minimum = status.similarity;
      }

      if (status.similarity <= config_.Threshold) {
        status.copyAccepted = true;
        ++status.accepted;
        if (k > 0 && !config_.FirstOnly) references.Add(copy->shingles);
      }
      if (observer.tested) observer.tested(status);
      if (status.copyAccepted) {
        // Prepared even when nothing is written: a page frame may draw random variants.
        Article article = writer.Prepare(copy->text, k, config_.SaveHtml);
        if (writing_) {
          storing = k;
          store.Start(
              [&writer, article = std::move(article)]() mutable { writer.Store(std::move(article)); });
        }
      }
    } catch (...) {
      copies.RewindRandomTo(k);
      throw;
    }
    result.built = k + 1;
    if (stop_.load()) {
      finishStore();
      result.stopped = true;
      copies.RewindRandomTo(k);
      break;
    }
  }
  finishStore();
  result.accepted = status.accepted;
  result.minimum = status.minimum;
  result.maximum = status.maximum;
  return result;
}

std::string CopyNumberText(int64_t copy, int64_t total) {
  return std::to_string(copy + 1) + "/" + std::to_string(total);
}

std::string SimilarityText(bool firstOnly, int64_t acceptedBefore, int32_t minimum, int32_t maximum) {
  const std::string range = "минимум совпадений - " + std::to_string(minimum) + "%, максимум совпадений - " +
                            std::to_string(maximum) + "%";
  if (firstOnly) return "Процент уникализации текстов (сравнение с первым вариантом): " + range;
  return "Полное сравнение со всеми уникальными вариантами (сейчас " + std::to_string(acceptedBefore) +
         "): " + range;
}

std::string ResultText(bool firstOnly, int32_t threshold, int64_t accepted, int64_t built) {
  const std::string counts = std::to_string(accepted) + " из " + std::to_string(built);
  if (firstOnly) {
    return "Прошло проверку на уникальность (не более " + std::to_string(threshold) +
           "% совпадений с первым вариантом) - " + counts;
  }
  return "Прошло полную проверку на уникальность (не более " + std::to_string(threshold) +
         "% совпадений с каждым вариантом) - " + counts;
}

}  // namespace tavrelo
