// The history of the program folder in the window: its part of the options page, and the run page's
// button that takes a run's copies out of it again. What changes the history asks first.

#include "app/BackgroundWork.h"
#include "app/MainWindow.h"
#include "app/Qt1251.h"
#include "app/UiServices.h"
#include "app/pages/OptionsPage.h"
#include "app/pages/ProgressPage.h"
#include "base/Errors.h"
#include "commands/HistoryCommands.h"

namespace tavrelo {

// Puts news, when there is some, on a line above the summary, which is read anew from the program
// folder. While historyWork_ is busy the method does nothing, so the progress text on the page is
// not overwritten.
void MainWindow::ShowHistorySummary(const QString& news) {
  if (historyWork_->busy()) return;
  try {
    const QString summary = Utf8(history_command::Describe(ws_.home));
    options_->ShowHistory(news.isEmpty() ? summary : news + QLatin1Char('\n') + summary,
                          history_command::Show(ws_.home).Empty());
  } catch (const Error& e) {
    // A history that cannot be read can still be cleared.
    options_->ShowHistory(Utf8(e.what()), false);
  }
}

// Asks for a folder, then reads it in the background: progress comes back to the window through
// Post, the outcome through the second function given to Compute. A second addition cannot start
// while one is running, and an empty folder name changes nothing.
void MainWindow::AddPublishedToHistory() {
  if (historyWork_->busy()) return;
  const QString folder = services_.OpenFolderName(
      this, QStringLiteral("Папка опубликованных текстов (.txt, .html, .htm)"), PathText(ws_.home));
  if (folder.isEmpty()) return;
  options_->ShowHistory(QStringLiteral("Чтение опубликованных текстов…"), false, true);
  // The profile the page shows is the one the user means, applied or not.
  const CheckerProfile profile = options_->EditedPreferences(ws_.preferences).Checker;
  // Shared by the work, which fills it, and by the function after it, which shows it; both run
  // after this method has returned, so a local object would not do.
  auto diagnostics = std::make_shared<Diagnostics>();
  // home, folder and profile go in as copies, so a setting changed during the reading does not
  // reach it.
  historyWork_->Compute<history_command::Added>(
      [this, home = ws_.home, folder = folder.toStdString(), profile, hunspell = ws_.wordForms.folder(),
       diagnostics] {
        return history_command::AddPublished(
            home, folder, profile,
            [this](int64_t done, int64_t total) {
              historyWork_->Post([this, done, total] {
                options_->ShowHistory(QStringLiteral("Чтение опубликованных текстов: %1 из %2")
                                          .arg(Grouped(done), Grouped(total)),
                                      false, true);
              });
            },
            *diagnostics, hunspell);
      },
      [this, diagnostics](WorkOutcome<history_command::Added>& outcome) {
        if (!outcome.ok()) {
          ShowHistorySummary();
          services_.ShowError(this, outcome.error);
          return;
        }
        ShowHistorySummary(QStringLiteral("Добавлено опубликованных текстов: %1 из %2 файлов")
                               .arg(Grouped(static_cast<int64_t>(outcome.result.texts)),
                                    Grouped(static_cast<int64_t>(outcome.result.files))));
        services_.ShowDiagnostics(this, *diagnostics);
      });
}

void MainWindow::ForgetLastHistoryAddition() {
  services_.Attempt(this, [&] {
    const auto last = history_command::LastAddition(ws_.home);
    if (!last) return;
    if (!services_.Confirm(
            this, QStringLiteral("Убрать из истории %1?").arg(Utf8(history_command::AdditionText(*last)))))
      return;
    history_command::ForgetLast(ws_.home);
  });
  // Reached after a refused question and after an error too.
  ShowHistorySummary();
}

void MainWindow::ClearHistory() {
  QString held;
  try {
    held = Utf8(history_command::Describe(ws_.home));
  } catch (const Error& e) {
    // The error's text takes the summary's place in the question, so a history that cannot be
    // described can still be cleared.
    held = Utf8(e.what());
  }
  services_.Attempt(this, [&] {
    const QString question =
        QStringLiteral(
            "Удалить всю историю? %1\n\nНовые копии больше не будут сравниваться с прошлыми "
            "запусками и добавленными текстами.")
            .arg(held);
    if (!services_.Confirm(this, question)) return;
    history_command::Clear(ws_.home);
  });
  ShowHistorySummary();
}

void MainWindow::ForgetRunFromHistory() {
  services_.Attempt(this, [&] {
    const auto last = history_command::LastAddition(ws_.home);
    // Only the latest addition can be taken out here, and only if it belongs to the recorded run.
    // An empty history gets the same warning as one whose latest addition carries another run.
    if (!last || last->run != recordedRun_) {
      services_.ShowWarning(this,
                            QStringLiteral("После этого запуска в историю добавлено другое: уберите его "
                                           "копии в настройках, «Убрать последнее добавленное…»"));
      return;
    }
    if (!services_.Confirm(this, QStringLiteral("Убрать из истории %1? Следующие запуски не будут "
                                                "сравниваться с ними.")
                                     .arg(Utf8(history_command::AdditionText(*last)))))
      return;
    // The run is named again for the removal, and the page changes only when ForgetLast answers
    // true; a refused question or an Error leaves the page as it was.
    if (history_command::ForgetLast(ws_.home, recordedRun_)) progress_->ShowHistoryForgotten();
  });
}

}  // namespace tavrelo
