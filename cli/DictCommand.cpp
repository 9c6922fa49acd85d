// The subcommands of tavrelo-cli dict. Every one that changes the dictionary saves it whole (temporary file
// and rename).

#include "cli/DictCommand.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/Charsets.h"
#include "base/Cp1251.h"
#include "base/Errors.h"
#include "base/ProgramFolder.h"
#include "cli/CommandSupport.h"
#include "dictionary/DictionaryEditor.h"
#include "dictionary/SynonymExport.h"
#include "dictionary/SynonymImport.h"

namespace tavrelo::cli {
namespace {

std::string Cp1251Argument(const std::string& utf8) {
  std::optional<std::string> text = ExactCp1251(utf8);
  if (!text) throw Error("«" + utf8 + "»: в тексте есть символы, которых нет в Windows-1251");
  return *text;
}

// "5 (кот)" for messages.
std::string Describe(const DictionaryEntry& word) {
  return std::to_string(word.ID) + " (" + ToUtf8(word.Text()) + ")";
}

// The position of the entry that an argument names: "#5" (or any argument with --id) the entry of ID 5;
// otherwise an ID, or a text naming exactly one entry (the same bytes, or failing that the same text in
// another case). Anything else is an error that says why.
int32_t ResolveEntry(const SynonymDictionary& dict, const std::string& argument, bool idOnly) {
  const bool marked = argument.starts_with('#');
  const std::string_view digits = marked ? std::string_view(argument).substr(1) : std::string_view(argument);
  int32_t id = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  const bool isNumber = ec == std::errc() && end == digits.data() + digits.size() && !digits.empty() &&
                        digits[0] != '-' && digits[0] != '+';
  int32_t byId = -1;
  if (isNumber) {
    for (int32_t p = 0; p < dict.Count() && byId < 0; ++p) {
      if (dict.WordAt(p).ID == id) byId = p;
    }
  }
  if (marked || idOnly) {
    if (!isNumber) throw Error("«" + argument + "» — не номер записи");
    if (byId < 0) throw Error("В словаре нет записи с номером " + std::string(digits));
    return byId;
  }
  const std::string text = Cp1251Argument(argument);
  std::vector<int32_t> byText;
  for (int32_t p = 0; p < dict.Count(); ++p) {
    if (dict.WordAt(p).Text() == text) byText.push_back(p);
  }
  if (byText.empty()) {
    const std::string lowered = LowerCase(text);
    for (int32_t p = 0; p < dict.Count(); ++p) {
      if (LowerCase(dict.WordAt(p).Text()) == lowered) byText.push_back(p);
    }
  }
  std::vector<int32_t> candidates = byText;
  if (byId >= 0 && std::find(byText.begin(), byText.end(), byId) == byText.end()) {
    candidates.insert(candidates.begin(), byId);
  }
  if (candidates.size() == 1) return candidates[0];
  if (candidates.empty()) throw Error("В словаре нет записи «" + argument + "»");
  std::string list;
  for (int32_t p : candidates) list += (list.empty() ? "" : ", ") + Describe(dict.WordAt(p));
  throw Error("«" + argument + "» называет несколько записей: " + list +
              "; укажите номер записи со знаком #, например #" +
              std::to_string(dict.WordAt(candidates[0]).ID));
}

bool HasLink(const DictionaryEntry& word, int32_t id) {
  return std::find(word.Links.begin(), word.Links.end(), id) != word.Links.end();
}

// Removes every link of "word" to "id"; returns how many.
int RemoveLinks(DictionaryEntry& word, int32_t id) {
  int removed = 0;
  for (int32_t i = word.LinkCount() - 1; i >= 0; --i) {
    if (word.Links[i] == id) {
      word.RemoveLink(i);
      ++removed;
    }
  }
  return removed;
}

// A subcommand of dict: --home and its own arguments; it works on base.dic of that program folder.
class DictSubcommand : public Command {
 public:
  void AddOptions(CLI::App& app) final {
    AddHomeOption(app, home_);
    AddArguments(app);
  }
  std::filesystem::path* ProgramFolder() final { return &home_; }
  int Run(const Console& console) final {
    const std::filesystem::path file = home_ / kDictionaryFileName;
    SynonymDictionary dict;
    dict.LoadFromFile(file);
    RunOn(dict, file, console);
    return 0;
  }

 protected:
  virtual void AddArguments(CLI::App& app) = 0;
  // The work on the loaded dictionary; saves it to "file" when it changes it, and tells what it did on
  // standard output.
  virtual void RunOn(SynonymDictionary& dict, const std::filesystem::path& file, const Console& console) = 0;

 private:
  std::filesystem::path home_;
};

// An argument that names an entry: "#5" is always the ID 5, and with --id every such argument is an ID.
CLI::Option* AddEntryArgument(CLI::App& app, const char* name, std::string& entry) {
  return app.add_option(name, entry, "Номер записи (#5) или ее текст")->required()->type_name("ЗАПИСЬ");
}

void AddIdFlag(CLI::App& app, bool& idOnly) {
  app.add_flag("--id", idOnly, "Записи указаны номерами (так же, как #5), даже если текст записи - число");
}

void AddMorphologyOption(CLI::App& app, int32_t& morphology) {
  app.add_option("--morphology", morphology,
                 "Морфология: 0 без морфологии, 1 существительное, 2 глагол, 3 прилагательное")
      ->check(CLI::Range(0, 3))
      ->type_name("N");
}

class DictListCommand : public DictSubcommand {
  void AddArguments(CLI::App& app) override {
    app.add_option("QUERY", query_, "Запрос: записи, корень которых входит в запрос")->type_name("ЗАПРОС");
  }
  // A line for each entry, or for each that the query finds; changes nothing.
  void RunOn(SynonymDictionary& dict, const std::filesystem::path&, const Console& console) override {
    std::ostream& out = console.out;
    std::vector<int32_t> positions;
    if (query_.empty()) {
      for (int32_t p = 0; p < dict.Count(); ++p) positions.push_back(p);
    } else {
      std::vector<std::string> texts;
      dict.FindAll(Cp1251Argument(query_), texts, positions);
    }
    const SynonymDictionary::IdPositions byId = dict.FirstPositionsById();
    for (int32_t p : positions) {
      const DictionaryEntry& word = dict.WordAt(p);
      out << ToUtf8(std::to_string(word.ID) + "\t" + word.Text() + "\t" + std::to_string(word.Morphology) +
                    "\t" + dict.LinkTexts(word.Links, '|', byId))
          << "\n";
    }
  }

  std::string query_;
};

class DictAddCommand : public DictSubcommand {
  void AddArguments(CLI::App& app) override {
    app.add_option("TEXT", text_,
                   "Слово или выражение; пробелы по краям отбрасываются, пустой текст и текст длиннее " +
                       std::to_string(DictionaryEntry::kTextLimit) + " символов не принимаются")
        ->required()
        ->type_name("ТЕКСТ");
    AddMorphologyOption(app, morphology_);
  }
  void RunOn(SynonymDictionary& dict, const std::filesystem::path& file, const Console& console) override {
    std::ostream& out = console.out;
    int32_t current = -1;
    DictionaryEditor(dict, file, current).AddWord(Cp1251Argument(text_), morphology_);
    out << "Добавлена запись " << Describe(dict.WordAt(dict.Count() - 1)) << "\n";
  }

  std::string text_;
  int32_t morphology_ = 0;
};

class DictGroupCommand : public DictSubcommand {
  void AddArguments(CLI::App& app) override {
    app.add_option("TEXT", texts_, "Слова или выражения")->required()->type_name("ТЕКСТ…");
    AddMorphologyOption(app, morphology_);
  }
  void RunOn(SynonymDictionary& dict, const std::filesystem::path& file, const Console& console) override {
    std::ostream& out = console.out;
    std::vector<std::string> lines;
    for (const std::string& text : texts_) lines.push_back(Cp1251Argument(text));
    const int32_t before = dict.Count();
    int32_t current = -1;
    DictionaryEditor(dict, file, current).AddGroup(lines, morphology_);
    out << "Добавлена связка:";
    for (int32_t p = before; p < dict.Count(); ++p) out << " " << Describe(dict.WordAt(p));
    out << "\n";
  }

  std::vector<std::string> texts_;
  int32_t morphology_ = 0;
};

// link and unlink: entries A and B, both ways or with --one-way A → B only.
class DictPairCommand : public DictSubcommand {
 protected:
  void AddArguments(CLI::App& app) override {
    AddEntryArgument(app, "A", first_);
    AddEntryArgument(app, "B", second_);
    app.add_flag("--one-way", oneWay_, "Только связь A → B");
    AddIdFlag(app, idOnly_);
  }
  // The entries that A and B name; an Error when they are one.
  std::pair<DictionaryEntry&, DictionaryEntry&> Entries(SynonymDictionary& dict) const {
    DictionaryEntry& a = dict.WordAt(ResolveEntry(dict, first_, idOnly_));
    DictionaryEntry& b = dict.WordAt(ResolveEntry(dict, second_, idOnly_));
    if (&a == &b) throw Error("Запись " + Describe(a) + " не связывается сама с собой");
    return {a, b};
  }

  bool oneWay_ = false;

 private:
  std::string first_, second_;
  bool idOnly_ = false;
};

class DictLinkCommand : public DictPairCommand {
  void RunOn(SynonymDictionary& dict, const std::filesystem::path& file, const Console& console) override {
    std::ostream& out = console.out;
    auto [a, b] = Entries(dict);
    int changed = 0;
    for (auto [from, to] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
      if (!HasLink(*from, to->ID)) changed += from->AddLink(to->ID) >= 0 ? 1 : 0;
      if (oneWay_) break;
    }
    if (changed == 0) {
      out << "Связь уже есть\n";
      return;
    }
    dict.SaveToFile(file);
    out << "Добавлено связей: " << changed << "\n";
  }
};

class DictUnlinkCommand : public DictPairCommand {
  void RunOn(SynonymDictionary& dict, const std::filesystem::path& file, const Console& console) override {
    std::ostream& out = console.out;
    auto [a, b] = Entries(dict);
    const int changed = RemoveLinks(a, b.ID) + (oneWay_ ? 0 : RemoveLinks(b, a.ID));
    if (changed == 0) throw Error("Записи " + Describe(a) + " и " + Describe(b) + " не связаны");
    dict.SaveToFile(file);
    out << "Удалено связей: " << changed << "\n";
  }
};

class DictDeleteCommand : public DictSubcommand {
  void AddArguments(CLI::App& app) override {
    AddEntryArgument(app, "X", entry_);
    AddIdFlag(app, idOnly_);
  }
  void RunOn(SynonymDictionary& dict, const std::filesystem::path& file, const Console& console) override {
    std::ostream& out = console.out;
    const int32_t position = ResolveEntry(dict, entry_, idOnly_);
    const std::string described = Describe(dict.WordAt(position));
    dict.DeleteWord(position);
    dict.SaveToFile(file);
    out << "Удалена запись " << described << "\n";
  }

  std::string entry_;
  bool idOnly_ = false;
};

class DictImportCommand : public DictSubcommand {
  void AddArguments(CLI::App& app) override {
    app.add_option("FILE", file_,
                   "Файл («-» - стандартный ввод); по умолчанию русский тезаурус пакета mythes-ru (" +
                       std::string(kInstalledThesaurusPath) +
                       "). Файл, который не похож на текст, не читается")
        ->type_name("ФАЙЛ");
    app.add_flag("--with-similar", withSimilar_,
                 "Брать из тезауруса и «(сходный термин)», не только «(синоним)»");
  }
  void RunOn(SynonymDictionary& dict, const std::filesystem::path& file, const Console& console) override {
    std::ostream& out = console.out;
    std::filesystem::path source = file_;
    if (source.empty()) {
      source = InstalledThesaurus();
      if (source.empty()) {
        throw Error("Русский тезаурус не установлен (нет файла " + std::string(kInstalledThesaurusPath) +
                    ", пакет mythes-ru); укажите файл для импорта");
      }
    }
    SynonymReadOptions options;
    options.withSimilar = withSimilar_;
    const ImportSummary summary =
        AddSynonymGroups(dict, ReadSynonymBytes(ReadInput(console, source), options, InputName(source)));
    dict.SaveToFile(file);
    out << DescribeImport(summary);
  }

  std::string file_;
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
  void RunOn(SynonymDictionary& dict, const std::filesystem::path&, const Console& console) override {
    std::ostream& out = MessageStream(console, {file_});
    ExportSummary summary;
    WriteOutput(
        console, file_,
        SynonymListBytes(dict, encoding_ == "utf-8" ? TextEncoding::kUtf8 : TextEncoding::kCp1251, &summary));
    out << "Записано строк: " << summary.lines;
    if (summary.textsLeftOut > 0) out << "; пропущено текстов с «|»: " << summary.textsLeftOut;
    out << "\n";
  }

  std::string file_;
  std::string encoding_ = "cp1251";
};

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

DictCommand::DictCommand() : CommandGroup(kDictCommands) {}

}  // namespace tavrelo::cli
