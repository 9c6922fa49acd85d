#pragma once

// What every GUI test starts from: a fresh program folder, the fake desktop that answers the window's
// dialogs, and the main window on them. A suite derives from it and calls ResetFixture() in its init()
// slot; a test writes the files the window should find, then opens the window.

#include <QTest>
#include <memory>

#include "app/MainWindow.h"
#include "tests/app/FakeServices.h"
#include "tests/support/TestSupport.h"

namespace tavrelo {

class WindowFixture {
 protected:
  // A new folder and fake, and no window.
  void ResetFixture() {
    window_.reset();
    ui_ = std::make_unique<FakeServices>();
    home_ = std::make_unique<test::TempHome>();
  }
  test::TempHome& home() { return *home_; }
  FakeServices& ui() { return *ui_; }
  // The main window on home() and ui(), created at the first call. It looks for the Russian Hunspell
  // dictionary in home()/hunspell, so that a test sees the same whether hunspell-ru is installed or not;
  // test::WriteHunspellFixture(home()) puts one there.
  MainWindow& OpenWindow() {
    if (!window_) {
      window_ = std::make_unique<MainWindow>(home().path(), ui());
      window_->SetHunspellFolder(home() / "hunspell");
    }
    return *window_;
  }
  // The next start: the window goes (closed or not) and a new one opens on the same folder.
  MainWindow& ReopenWindow() {
    window_.reset();
    return OpenWindow();
  }
  // The same, shown and active, so that its shortcuts and real clicks work.
  MainWindow& OpenActiveWindow() {
    MainWindow& w = OpenWindow();
    w.show();
    if (!QTest::qWaitForWindowActive(&w)) qFatal("the window did not become active");
    return w;
  }

 private:
  // In this order, so that the window goes first.
  std::unique_ptr<test::TempHome> home_;
  std::unique_ptr<FakeServices> ui_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace tavrelo
