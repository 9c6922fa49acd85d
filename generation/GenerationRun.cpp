#include "generation/GenerationRun.h"

#include <algorithm>

#include "generation/ArticleWriter.h"
#include "generation/CopyBuilder.h"
#include "macros/Variants.h"
#include "similarity/ShingleIndex.h"
#include "similarity/Shingles.h"

namespace tavrelo {

GenerationRun::GenerationRun(std::string templ, const MacroSet& macros, const TmyConfig& config,
                             std::filesystem::path home, Random& random)
    : template_(std::move(templ)),
      macros_(macros),
      config_(config),
      home_(std::move(home)),
      random_(random) {}

RunResult GenerationRun::Run(const RunObserver& observer) {
  RunResult result;
  const std::string templ = config_.OneLine ? ToOneLine(template_) : template_;
  const auto articles = home_ / kArticlesFolderName;
  if (config_.ClearFolder) ClearArticlesFolder(articles);

  const VariantsTable table = BuildVariantsTable(macros_, config_.Separator, home_);
  result.warnings = table.warnings;
  auto total = static_cast<int64_t>(table.maxVariants);
  if (config_.MaxCopies > 0 && config_.MaxCopies < total) total = config_.MaxCopies;
  if (observer.started) observer.started(total);

  CopyBuilder builder(macros_, table, config_.Prefix, config_.MaxNesting, random_);
  ArticleWriter writer(
      articles, {.saveOne = config_.SaveOne, .oneLine = config_.OneLine, .encoding = config_.ArticleEncoding},
      macros_, table, random_);
  // In first-copy comparison only copy 0 is ever a reference.
  ShingleIndex references;
  TudShingleList list;
  RunStatus status;
  status.total = total;

  for (int64_t k = 0; k < total; ++k) {
    status.copy = k;
    status.copyAccepted = false;
    const std::string& copy = builder.Build(templ, k);
    if (observer.built) observer.built(status, copy);
    GetShingles(copy, config_.Lemmatize, true, list);

    if (k == 0) {
      references.Add(list);
      status.similarity = 0;
    } else {
      status.similarity = references.MaxSimilarity(config_.FirstOnly ? 1 : references.Size(), list);
      status.maximum = std::max(status.maximum, status.similarity);
      if (k == 1 || status.similarity < status.minimum) status.minimum = status.similarity;
    }

    if (status.similarity <= config_.Threshold) {
      status.copyAccepted = true;
      ++status.accepted;
      if (k > 0 && !config_.FirstOnly) references.Add(list);
    }
    if (observer.tested) observer.tested(status);
    if (status.copyAccepted) {
      if (config_.SaveHtml) {
        writer.WriteHtmlArticle(copy, k);
      } else {
        writer.WriteTextArticle(copy, k);
      }
    }
    result.built = k + 1;
    if (stop_.load()) {
      result.stopped = true;
      break;
    }
  }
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
