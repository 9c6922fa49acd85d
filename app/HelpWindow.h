#pragma once

#include <QWidget>

class QTextBrowser;

namespace tavrelo {

// "Справка" (F1): the user's guide, Markdown rendered in a window of the program's own.
class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  void ShowGuide(const QString& markdown);

 private:
  QTextBrowser* browser_;
};

}  // namespace tavrelo
