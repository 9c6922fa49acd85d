#include "app/HelpWindow.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tavrelo {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("helpWindow"));
  setWindowTitle(QStringLiteral("Tavrelo — справка"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  browser = new QTextBrowser(this);
  browser->setObjectName(QStringLiteral("helpBrowser"));
  // Links to the web open in the desktop's browser; the guide's own links move within it.
  browser->setOpenExternalLinks(true);
  column->addWidget(browser);
  resize(760, 640);
  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(close, &QShortcut::activated, this, &QWidget::close);
}

void HelpWindow::ShowGuide(const QString& markdown) {
  browser->setMarkdown(markdown);
}

}  // namespace tavrelo
