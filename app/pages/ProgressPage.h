#pragma once

#include <QWidget>
#include <cstdint>

#include "generation/GenerationRun.h"
#include "generation/SimilarityChart.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace tavrelo {

class SimilarityChartView;

// The page shown during and after a generation run. It only shows what the run reports, in the order the
// run reports it.
class ProgressPage : public QWidget {
  Q_OBJECT

 public:
  explicit ProgressPage(QWidget* parent = nullptr);

  // A run starts: the page reads "Идет размножение статей…", the button "Остановить". "shingleWords" is
  // the length of the run's shingles, which the notes and the result line name.
  void ShowStarted(bool firstOnly, int32_t shingleWords);
  // Before the copies: reading what their new text is counted against ("история", "опубликованные
  // тексты"), so far.
  void ShowPreparing(const QString& what, int64_t done, int64_t total);
  // N is known, and how it came about.
  void ShowTotal(const CopyCount& count);
  // Where the clearing moved the earlier articles; nothing is shown when it moved none.
  void ShowCleared(const QString& text);
  // Copy k is built; "sample" is the text of copy 0 (empty for later copies).
  void ShowBuilt(const RunStatus& status, const QString& sample);
  // Copy k is tested.
  void ShowTested(const RunStatus& status);
  // The run has ended, by itself or after a stop: the result lines of similarity and of new text (how new
  // text was counted in the latter's tooltip), and the button reads "OK".
  // "faultsLine": what proofreading the copies found, empty when they were not proofread.
  void ShowResult(const RunResult& result, const QString& resultLine, const QString& noveltyLine,
                  const QString& checkerProfile, const QString& faultsLine = QString());
  // The run ended with an error, shown where the result line goes.
  void ShowError(const QString& error);
  // After the run: how similar its copies came out, and how new; a switch above the chart shows either.
  void ShowCharts(const PercentHistogram& similarity, int32_t threshold, const PercentHistogram& novelty,
                  int32_t minNovelty);
  // The run added its accepted copies to the history: a button takes them out again.
  void ShowHistoryAdded(int64_t copies);
  // They were taken out.
  void ShowHistoryForgotten();

 signals:
  // "Остановить" during a run, "OK" after it; Escape too, and Enter once the run has ended.
  void okClicked();
  // "Открыть папку статей", shown once a run has ended.
  void openArticlesClicked();
  // "Убрать эти копии из истории".
  void forgetRunClicked();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowEnded(const QString& status, const QString& line);
  void ShowChosenChart();

  QGroupBox* progressGroup_;
  QLabel* runState_;
  QProgressBar* progressBar_;
  QLabel* copyCounter_;
  QLabel* clearedNote_;
  QLabel* copyCountNote_;
  QLabel* shortTextNote_;
  QLabel* similarityStats_;
  QLabel* noveltyStats_;
  QLabel* resultLine_;
  QLabel* noveltyResult_;
  QLabel* faultsResult_;
  static constexpr int kGroupHeight = 226;
  void ShowFaults(const QString& faultsLine);
  QPushButton* forgetRunButton_;
  QToolButton* similarityChartButton_;
  QToolButton* noveltyChartButton_;
  QWidget* chartSwitch_;
  QPushButton* stopButton_;
  QPushButton* openArticlesButton_;
  QPlainTextEdit* sampleText_;
  SimilarityChartView* chart_;
  PercentHistogram similarityHistogram_, noveltyHistogram_;
  int32_t threshold_ = 0, minNovelty_ = 0;
  bool firstOnly_ = false;
  int32_t shingleWords_ = kDefaultShingleWords;
  bool running_ = false;
};

}  // namespace tavrelo
