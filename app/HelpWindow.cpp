#include "app/HelpWindow.h"

#include <QHeaderView>
#include <QKeySequence>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tavrelo {
namespace {

// Where a heading's block begins in the guide's document, kept on its item of the contents.
constexpr int kPositionRole = Qt::UserRole;

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("helpWindow"));
  setWindowTitle(QStringLiteral("Tavrelo — справка"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* split = new QSplitter(Qt::Horizontal, this);
  contents_ = new QTreeWidget(split);
  contents_->setObjectName(QStringLiteral("helpContents"));
  contents_->setHeaderHidden(true);
  contents_->setRootIsDecorated(true);
  browser_ = new QTextBrowser(split);
  browser_->setObjectName(QStringLiteral("helpBrowser"));
  // Links to the web open in the desktop's browser; the guide's own links move within it.
  browser_->setOpenExternalLinks(true);
  split->addWidget(contents_);
  split->addWidget(browser_);
  split->setStretchFactor(1, 1);
  split->setSizes({300, 680});
  column->addWidget(split);
  resize(980, 700);
  connect(contents_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item != nullptr) GoToHeading(item->data(0, kPositionRole).toInt());
  });
  // Chosen again after scrolling away, a heading takes the guide back to it.
  connect(contents_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { GoToHeading(item->data(0, kPositionRole).toInt()); });
  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(close, &QShortcut::activated, this, &QWidget::close);
}

void HelpWindow::ShowGuide(const QString& markdown) {
  browser_->setMarkdown(markdown);
  FillContents();
}

void HelpWindow::FillContents() {
  contents_->clear();
  // The latest item of each level, so that a heading goes under the nearest one above it.
  QTreeWidgetItem* parents[7] = {};
  for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    if (level <= 0 || level > 6) continue;
    QTreeWidgetItem* parent = nullptr;
    for (int up = level - 1; up >= 1 && parent == nullptr; --up) parent = parents[up];
    auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(contents_);
    item->setText(0, block.text());
    item->setToolTip(0, block.text());  // a long heading may not fit the column
    item->setData(0, kPositionRole, block.position());
    parents[level] = item;
    for (int below = level + 1; below <= 6; ++below) parents[below] = nullptr;
  }
  contents_->expandToDepth(0);
}

void HelpWindow::GoToHeading(int position) {
  QTextCursor cursor(browser_->document());
  cursor.setPosition(position);
  browser_->setTextCursor(cursor);
  // The heading at the top of the view, not just somewhere in it.
  browser_->verticalScrollBar()->setValue(browser_->verticalScrollBar()->maximum());
  browser_->ensureCursorVisible();
}

}  // namespace tavrelo
