// The subcommands of tavrelo-cli dict. Every one that changes the dictionary saves it whole (temporary file
// and rename).

#include "cli/DictCommand.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CommandSupport.h"
#include "commands/Dictionary.h"

namespace tavrelo::cli {
namespace {

namespace command = dictionary_command;

// Every subcommand of dict works on base.dic of its program folder.
using DictSubcommand = FolderSubcommand;

// An argument that names an entry: "#5" is always the ID 5, and with --id every such argument is an ID.
CLI::Option* AddEntryArgument(CLI::App& app, const char* name, std::string& entry) {
  // Stores the argument as typed and looks nothing up while parsing. RunOn hands it on together
  // with the --id flag, so the flag may stand before or after the entries.
  return app.add_option(name, entry, "Номер записи (#5) или ее текст")->required()->type_name("ЗАПИСЬ");
}

// Goes with AddEntryArgument. The flag does nothing by itself: a command that adds it must also
// pass idOnly on with its entries.
void AddIdFlag(CLI::App& app, bool& idOnly) {
  app.add_flag("--id", idOnly, "Записи указаны номерами (так же, как #5), даже если текст записи - число");
}

// Leaves morphology alone when the option is absent, so the caller's initial value (0 in both
// commands that use this) is the default. A value such as 4 is refused while parsing and does not
// reach RunOn.
void AddMorphologyOption(CLI::App& app, int32_t& morphology) {
  app.add_option("--morphology", morphology,
                 "Морфология: 0 без морфологии, 1 существительное, 2 глагол, 3 прилагательное")
      ->check(InRange(0, 3))
      ->type_name("N");
}

// QUERY is not required: when it is left out, List gets an empty string. The overrides can be
// private because they are called through the base class.
class DictListCommand : public DictSubcommand {
  void AddArguments(CLI::App& app) override {
    app.add_option("QUERY", query_, "Запрос: записи, корень которых входит в запрос")->type_name("ЗАПРОС");
  }
  // A line for each entry, or for each that the query finds; changes nothing.
  void RunOn(const std::filesystem::path& home, const Console& console) override {
    for (const std::string& line : command::List(home, query_)) console.out << line << "\n";
  }

  std::string query_;
};

// RunOn checks nothing itself: the text, the morphology and the wish for a duplicate go to
// command::Add as parsed, so the limits that the help promises depend on Add.
class DictAddCommand : public DictSubcommand {
  void AddArguments(CLI::App& app) override {
    app.add_option("TEXT", text_,
                   "Слово или выражение; пробелы по краям отбрасываются, пустой текст и текст длиннее " +
                       std::to_string(DictionaryEntry::kTextLimit) + " символов не принимаются")
        ->required()
        ->type_name("ТЕКСТ");
    AddMorphologyOption(app, morphology_);
    app.add_flag("--duplicate", duplicate_,
                 "Добавить, даже если запись с таким текстом уже есть (другое значение того же слова)");
  }
  void RunOn(const std::filesystem::path& home, const Console& console) override {
    console.out << "Добавлена запись " << command::Add(home, text_, morphology_, duplicate_) << "\n";
  }

  std::string text_;
  int32_t morphology_ = 0;
  bool duplicate_ = false;
};

class DictGroupCommand : public DictSubcommand {
  void AddArguments(CLI::App& app) override {
    // A vector as the target lets the argument take several words: "group a b c" gives three
    // texts_, while a phrase with spaces has to be quoted to stay one text.
    app.add_option("TEXT", texts_, "Слова или выражения")->required()->type_name("ТЕКСТ…");
    AddMorphologyOption(app, morphology_);
  }
  void RunOn(const std::filesystem::path& home, const Console& console) override {
    console.out << "Добавлена связка:";
    for (const std::string& entry : command::AddGroup(home, texts_, morphology_)) console.out << " " << entry;
    console.out << "\n";
  }

  std::vector<std::string> texts_;
  int32_t morphology_ = 0;
};

// link and unlink: entries A and B, both ways or with --one-way A → B only.
class DictPairCommand : public DictSubcommand {
 protected:
  // Positional arguments are filled in the order they are added, so A must be added before B; the
  // other way round, --one-way would make or remove the opposite link.
  void AddArguments(CLI::App& app) override {
    AddEntryArgument(app, "A", first_);
    AddEntryArgument(app, "B", second_);
    app.add_flag("--one-way", oneWay_, "Только связь A → B");
    AddIdFlag(app, idOnly_);
  }
  // Protected, not private, because the link and unlink commands read these fields in their RunOn.
  std::string first_, second_;
  bool oneWay_ = false;
  bool idOnly_ = false;
};

// Both directions are handled in one call to command::Link; the number it returns only picks the
// message here.
class DictLinkCommand : public DictPairCommand {
  void RunOn(const std::filesystem::path& home, const Console& console) override {
    const int changed = command::Link(home, first_, second_, oneWay_, idOnly_);
    // Zero is reported as a link that exists already, not as a failure, so repeating the same link
    // command does no harm to a script.
    if (changed == 0) {
      console.out << "Связь уже есть\n";
    } else {
      console.out << "Добавлено связей: " << changed << "\n";
    }
  }
};

// Prints the count that Unlink returns, with no special message for zero.
class DictUnlinkCommand : public DictPairCommand {
  void RunOn(const std::filesystem::path& home, const Console& console) override {
    console.out << "Удалено связей: " << command::Unlink(home, first_, second_, oneWay_, idOnly_) << "\n";
  }
};

class DictDeleteCommand : public DictSubcommand {
  void AddArguments(CLI::App& app) override {
    AddEntryArgument(app, "X", entry_);
    AddIdFlag(app, idOnly_);
  }
  void RunOn(const std::filesystem::path& home, const Console& console) override {
    // The description comes back from Delete itself, since the entry can no longer be looked up
    // once it is gone.
    console.out << "Удалена запись " << command::Delete(home, entry_, idOnly_) << "\n";
  }

  std::string entry_;
  bool idOnly_ = false;
};

class DictImportCommand : public DictSubcommand {
  void AddArguments(CLI::App& app) override {
    // Not required: when left out, file_ stays an empty path, and Import has to take that as the
    // installed thesaurus named in the help.
    app.add_option("FILE", file_,
                   "Файл («-» - стандартный ввод); по умолчанию русский тезаурус пакета mythes-ru (" +
                       std::string(kInstalledThesaurusPath) +
                       "). Файл, который не похож на текст, не читается")
        ->type_name("ФАЙЛ");
    app.add_flag("--with-similar", withSimilar_,
                 "Брать из тезауруса и «(сходный термин)», не только «(синоним)»");
  }
  void RunOn(const std::filesystem::path& home, const Console& console) override {
    // Gives Import its access to files through the console, which is what lets "-" stand for
    // standard input.
    ConsoleFiles files(console);
    console.out << DescribeImport(command::Import(home, file_, withSimilar_, files));
  }

  std::filesystem::path file_;
  bool withSimilar_ = false;
};

class DictExportCommand : public DictSubcommand {
  void AddArguments(CLI::App& app) override {
    app.add_option("FILE", file_, "Файл списка («-» - на стандартный вывод)")->required()->type_name("ФАЙЛ");
    app.add_option("--encoding", encoding_, "Кодировка: cp1251 (по умолчанию) или utf-8")
        ->check(CLI::IsMember({"cp1251", "utf-8"}))
        ->type_name("КОДИРОВКА");
  }
  // Writes the list; changes nothing.
  void RunOn(const std::filesystem::path& home, const Console& console) override {
    // Chosen from the file name before anything is written: with "-" the list itself goes to
    // standard output, and the summary must not end up among its lines.
    std::ostream& out = MessageStream(console, {file_});
    ConsoleFiles files(console);
    // The check on --encoding lets through just the two exact names, so whatever is not "utf-8"
    // here is "cp1251".
    const ExportSummary summary = command::Export(
        home, file_, encoding_ == "utf-8" ? TextEncoding::kUtf8 : TextEncoding::kCp1251, files);
    out << "Записано строк: " << summary.lines;
    // The bar separates the synonyms on a line, so a text that contains one could not be read back
    // as a single text; such texts are counted and mentioned only when there are some.
    if (summary.textsLeftOut > 0) out << "; пропущено текстов с «|»: " << summary.textsLeftOut;
    out << "\n";
  }

  // A string rather than a path, because MessageStream is given output names as strings.
  std::string file_;
  std::string encoding_ = "cp1251";
};

// Each row gives a name, its help and the function that makes the command. The table stands below
// the classes because Make needs them defined; a new subcommand takes a class and a row here.
constexpr CommandEntry kDictCommands[] = {
    {"list", "Показать записи (номер, текст, морфология, синонимы) или найденные по запросу",
     Make<DictListCommand>},
    {"add", "Добавить запись", Make<DictAddCommand>},
    {"group", "Добавить связку синонимов: каждая запись связана со всеми остальными", Make<DictGroupCommand>},
    {"link", "Связать две записи как синонимы (в обе стороны)", Make<DictLinkCommand>},
    {"unlink", "Убрать связь двух записей (в обе стороны)", Make<DictUnlinkCommand>},
    {"delete", "Удалить запись (ссылки других записей на нее остаются)", Make<DictDeleteCommand>},
    {"import", "Импортировать тезаурус (.dat) или список синонимов", Make<DictImportCommand>},
    {"export", "Записать синонимы списком: запись и ее синонимы через «|», строка на запись",
     Make<DictExportCommand>},
};

}  // namespace

// The table has static storage, so it outlives any DictCommand whose base refers to it.
DictCommand::DictCommand() : CommandGroup(kDictCommands) {}

}  // namespace tavrelo::cli
