#pragma once

#include <QWidget>

class QTextBrowser;
class QTreeWidget;

namespace tavrelo {

// "Справка" (F1): the user's guide, Markdown rendered in a window of the program's own, with its headings
// as a table of contents beside it; a heading chosen there scrolls the guide to it.
class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  void ShowGuide(const QString& markdown);

 private:
  void FillContents();
  void GoToHeading(int position);

  QTreeWidget* contents_;
  QTextBrowser* browser_;
};

}  // namespace tavrelo
