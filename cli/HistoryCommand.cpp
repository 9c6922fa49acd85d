/*
 * Lists, extends and cuts back the history kept under a program folder, with results on the
 * console's out and questions and progress on err. Each subcommand receives the folder and the
 * console in RunOn and leaves the storage work to the functions of history_command. The two that
 * remove texts go through Confirm, whose Error ends the command before the removal is reached. The
 * table kSubcommands ties names and help to the classes, and the constructor at the end hands it
 * to CommandGroup.
 */
#include "cli/HistoryCommand.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>

#include "base/Errors.h"
#include "cli/CommandSupport.h"
#include "commands/HistoryCommands.h"
#include "commands/ProjectToRun.h"

namespace tavrelo::cli {
namespace {

namespace command = history_command;

// Every subcommand of history works on history/ of its program folder.
using HistorySubcommand = FolderSubcommand;

class HistoryShowCommand : public HistorySubcommand {
  void RunOn(const std::filesystem::path& home, const Console& console) override {
    console.out << command::Describe(home) << "\n";
  }
};

class HistoryAddCommand : public HistorySubcommand {
  void AddArguments(CLI::App& app) override {
    app.add_option("DIR", folder_, "Папка опубликованных текстов: .txt, .html, .htm во всех ее папках")
        ->required()
        ->type_name("ПАПКА");
    AddCheckerOptions(app, checker_, false);
  }
  void RunOn(const std::filesystem::path& home, const Console& console) override {
    CheckerProfile profile;
    // Starts from a default CheckerProfile and lays the options given over it, before AddPublished
    // takes the result.
    checker_.ApplyTo(profile);
    const command::Added added = command::AddPublished(
        home, folder_, profile,
        [&](int64_t done, int64_t total) {
          // The carriage return rewrites one line in place, and the flush is needed because no
          // newline follows to end it.
          if (console.progressBar) console.err << "\rЧтение: " << done << " из " << total << std::flush;
        },
        console.diagnostics);
    // Leaves the progress line, so that the result starts on its own; with no files counted there
    // is nothing to leave.
    if (console.progressBar && added.files > 0) console.err << "\n";
    console.out << "Добавлено в историю текстов: " << added.texts << " из " << added.files << " файлов\n";
  }

  std::filesystem::path folder_;
  CheckerChanges checker_;
};

// Asks on the terminal, unless told yes already; an answer other than yes is a refusal.
void Confirm(const Console& console, const std::string& question, bool yes, const std::string& refused) {
  if (yes) return;
  console.err << question << "\n[д/Н] " << std::flush;
  std::string answer;
  // At the end of input the answer stays empty and counts as a refusal, so a script without --yes
  // removes nothing.
  std::getline(console.in, answer);
  // The whole line must equal one of these five: "Да" or "y" followed by a blank refuses.
  if (answer != "д" && answer != "да" && answer != "Д" && answer != "y" && answer != "yes")
    throw Error(refused + " (подтвердите ответом «д» или укажите --yes)");
}

class HistoryForgetLastCommand : public HistorySubcommand {
  void AddArguments(CLI::App& app) override { app.add_flag("--yes", yes_, "Не спрашивать подтверждения"); }
  void RunOn(const std::filesystem::path& home, const Console& console) override {
    const auto last = command::LastAddition(home);
    if (!last) {
      console.out << "История пуста\n";
      return;
    }
    Confirm(console, "Убрать из истории " + command::AdditionText(*last) + "?", yes_,
            "Из истории ничего не убрано");
    // Passes the run the question named. The message is built from what ForgetLast returns, not
    // from last, and an empty result is reported as an empty history.
    const auto forgotten = command::ForgetLast(home, last->run);
    console.out << (forgotten ? "Убрано из истории: " + command::AdditionText(*forgotten) : "История пуста")
                << "\n";
  }

  bool yes_ = false;
};

class HistoryClearCommand : public HistorySubcommand {
  void AddArguments(CLI::App& app) override { app.add_flag("--yes", yes_, "Не спрашивать подтверждения"); }
  void RunOn(const std::filesystem::path& home, const Console& console) override {
    // A history that cannot be read is cleared too: that is the way out of it.
    std::string held;
    try {
      if (command::Show(home).Empty()) {
        command::Clear(home);  // a log without texts, and stray sets
        console.out << "История пуста\n";
        return;
      }
      held = command::Describe(home);
    } catch (const Error& e) {
      // The error's text takes the place of the description in the question. Only Error is handled
      // so; an exception of another type leaves RunOn.
      held = e.what();
    }
    Confirm(console, "Удалить историю? " + held, yes_, "История не удалена");
    // Stands outside the try, so an Error raised here ends the command instead of turning into
    // another question.
    command::Clear(home);
    console.out << "История удалена\n";
  }

  bool yes_ = false;
};

constexpr CommandEntry kSubcommands[] = {
    {"show", "Сколько копий и запусков в истории, с какого дня, сколько места она занимает",
     Make<HistoryShowCommand>},
    {"add", "Добавить в историю опубликованные тексты папки (.txt, .html, .htm)", Make<HistoryAddCommand>},
    {"forget-last",
     "Убрать из истории последнее добавленное: копии последнего запуска или последнюю папку (спрашивает "
     "подтверждение; --yes - без вопроса)",
     Make<HistoryForgetLastCommand>},
    {"clear", "Удалить всю историю (спрашивает подтверждение; --yes - без вопроса)",
     Make<HistoryClearCommand>},
};

}  // namespace

HistoryCommand::HistoryCommand() : CommandGroup(kSubcommands) {}

}  // namespace tavrelo::cli
