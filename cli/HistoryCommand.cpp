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
    checker_.ApplyTo(profile);
    const command::Added added = command::AddPublished(
        home, folder_, profile,
        [&](int64_t done, int64_t total) {
          if (console.progressBar) console.err << "\rЧтение: " << done << " из " << total << std::flush;
        },
        console.diagnostics);
    if (console.progressBar && added.files > 0) console.err << "\n";
    console.out << "Добавлено в историю текстов: " << added.texts << " из " << added.files << " файлов\n";
  }

  std::filesystem::path folder_;
  CheckerChanges checker_;
};

class HistoryForgetLastCommand : public HistorySubcommand {
  void RunOn(const std::filesystem::path& home, const Console& console) override {
    const auto forgotten = command::ForgetLast(home);
    console.out << (forgotten ? "Убрано из истории: " + command::AdditionText(*forgotten) : "История пуста")
                << "\n";
  }
};

class HistoryClearCommand : public HistorySubcommand {
  void AddArguments(CLI::App& app) override { app.add_flag("--yes", yes_, "Не спрашивать подтверждения"); }
  void RunOn(const std::filesystem::path& home, const Console& console) override {
    if (command::Show(home).Empty()) {
      command::Clear(home);  // a log without texts, and stray sets
      console.out << "История пуста\n";
      return;
    }
    if (!yes_) {
      console.err << "Удалить историю? " << command::Describe(home) << "\n[д/Н] " << std::flush;
      std::string answer;
      std::getline(console.in, answer);
      if (answer != "д" && answer != "да" && answer != "Д" && answer != "y" && answer != "yes")
        throw Error("История не удалена (подтвердите ответом «д» или укажите --yes)");
    }
    command::Clear(home);
    console.out << "История удалена\n";
  }

  bool yes_ = false;
};

constexpr CommandEntry kSubcommands[] = {
    {"show", "Сколько копий и запусков в истории, с какого дня, сколько места она занимает",
     Make<HistoryShowCommand>},
    {"add", "Добавить в историю опубликованные тексты папки (.txt, .html, .htm)", Make<HistoryAddCommand>},
    {"forget-last", "Убрать из истории последнее добавленное: копии последнего запуска или последнюю папку",
     Make<HistoryForgetLastCommand>},
    {"clear", "Удалить всю историю (спрашивает подтверждение; --yes - без вопроса)",
     Make<HistoryClearCommand>},
};

}  // namespace

HistoryCommand::HistoryCommand() : CommandGroup(kSubcommands) {}

}  // namespace tavrelo::cli
