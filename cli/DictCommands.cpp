// tavrelo-cli dict: list, add, group, link, unlink, delete, import and export on the program folder's
// base.dic. Every command that changes the dictionary saves it whole (temporary file and rename).

#include <algorithm>
#include <charconv>
#include <ostream>

#include "base/Charsets.h"
#include "base/Cp1251.h"
#include "base/Errors.h"
#include "base/ProgramFolder.h"
#include "cli/Commands.h"
#include "dictionary/DictionaryEditor.h"
#include "dictionary/SynonymExport.h"
#include "dictionary/SynonymImport.h"

namespace tavrelo::cli {
namespace {

using Action = DictOptions::Action;

// Dictionary texts are held in Windows-1251, while arguments come in UTF-8: "кот" goes in as 6
// bytes and comes out as 3. A character without a Windows-1251 code refuses the whole text,
// because a replaced or dropped one would name or store a different word.
std::string Cp1251Argument(const std::string& utf8) {
  std::optional<std::string> text = ExactCp1251(utf8);
  if (!text) throw Error("«" + utf8 + "»: в тексте есть символы, которых нет в Windows-1251");
  return *text;
}

// "5 (кот)" for messages.
std::string Describe(const DictionaryEntry& word) {
  return std::to_string(word.ID) + " (" + ToUtf8(word.Text()) + ")";
}

// The position of the entry that an argument names: an ID, or a text naming exactly one entry (the same
// bytes, or failing that the same text in another case). Anything else is an error that says why.
int32_t ResolveEntry(const SynonymDictionary& dict, const std::string& argument) {
  const std::string text = Cp1251Argument(argument);
  int32_t byId = -1;
  int32_t id = 0;
  const auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), id);
  // The number must take up the whole argument: "5" can be an ID, while "5a" stops the conversion
  // early and is left to the text search. The signs are tested because from_chars would read "-5"
  // as a number.
  if (ec == std::errc() && end == argument.data() + argument.size() && !argument.empty() &&
      argument[0] != '-' && argument[0] != '+') {
    // Stops at the first entry with this ID; byId stays -1 when there is none.
    for (int32_t p = 0; p < dict.Count() && byId < 0; ++p) {
      if (dict.WordAt(p).ID == id) byId = p;
    }
  }
  std::vector<int32_t> byText;
  for (int32_t p = 0; p < dict.Count(); ++p) {
    if (dict.WordAt(p).Text() == text) byText.push_back(p);
  }
  // Another case is tried only when no text matched exactly. With both "кот" and "Кот" in the
  // dictionary, "кот" names just the first, while "КОТ" matches both and is refused as ambiguous.
  if (byText.empty()) {
    const std::string lowered = LowerCase(text);
    for (int32_t p = 0; p < dict.Count(); ++p) {
      if (LowerCase(dict.WordAt(p).Text()) == lowered) byText.push_back(p);
    }
  }
  std::vector<int32_t> candidates = byText;
  // A number can be the ID of one entry and the text of another: with 5 (кот) and 9 (5), the
  // argument "5" gives two candidates and ends in the error below. The search in byText keeps an
  // entry that matches both ways from being counted twice.
  if (byId >= 0 && std::find(byText.begin(), byText.end(), byId) == byText.end()) {
    candidates.insert(candidates.begin(), byId);
  }
  // The result is a position, not an ID, and holds only until entries are added or deleted.
  if (candidates.size() == 1) return candidates[0];
  if (candidates.empty()) throw Error("В словаре нет записи «" + argument + "»");
  std::string list;
  for (int32_t p : candidates) list += (list.empty() ? "" : ", ") + Describe(dict.WordAt(p));
  throw Error("«" + argument + "» называет несколько записей: " + list + "; укажите номер записи");
}

// Asked before a link is added, so that linking twice does not store the same ID twice.
bool HasLink(const DictionaryEntry& word, int32_t id) {
  return std::find(word.Links.begin(), word.Links.end(), id) != word.Links.end();
}

// Removes every link of "word" to "id"; returns how many.
int RemoveLinks(DictionaryEntry& word, int32_t id) {
  int removed = 0;
  // Goes from the last link to the first, so that removing link i does not move the ones still to
  // be looked at.
  for (int32_t i = word.LinkCount() - 1; i >= 0; --i) {
    if (word.Links[i] == id) {
      word.RemoveLink(i);
      ++removed;
    }
  }
  return removed;
}

// Prints one line for each entry, with tabs between the ID, the text, the morphology and the
// synonyms. An empty query takes the positions in dictionary order; otherwise FindAll supplies
// them.
void List(const SynonymDictionary& dict, const DictOptions& o, std::ostream& out) {
  std::vector<int32_t> positions;
  if (o.query.empty()) {
    for (int32_t p = 0; p < dict.Count(); ++p) positions.push_back(p);
  } else {
    // FindAll fills both lists, but only the positions are used: the texts are read from the
    // entries again below.
    std::vector<std::string> texts;
    dict.FindAll(Cp1251Argument(o.query), texts, positions);
  }
  // Built once for the whole listing and lent to each LinkTexts call, as the entries do not change
  // meanwhile.
  const SynonymDictionary::IdPositions byId = dict.FirstPositionsById();
  for (int32_t p : positions) {
    const DictionaryEntry& word = dict.WordAt(p);
    // The line is put together in Windows-1251, like the entry texts, and converted to UTF-8 in
    // one go.
    out << ToUtf8(std::to_string(word.ID) + "\t" + word.Text() + "\t" + std::to_string(word.Morphology) +
                  "\t" + dict.LinkTexts(word.Links, '|', byId))
        << "\n";
  }
}

}  // namespace

// Binds all subcommands to one DictOptions, which has to outlive the parse. Some fields serve
// several of them, such as first for link, unlink and delete, or file for import and export; they
// do not clash, since exactly one subcommand is accepted.
void AddDictCommands(CLI::App& command, DictOptions& o) {
  command.require_subcommand(1);
  const auto sub = [&](const char* name, const char* description, Action action) {
    CLI::App* app = AddCommand(command, name, description);
    app->add_option("--home", o.home, kHomeHelp)->type_name("ПАПКА");
    // Records which subcommand was parsed, for the switch in RunDict. The action is captured by
    // value because the parameter is gone by the time the callback runs.
    app->parse_complete_callback([&o, action] { o.action = action; });
    return app;
  };
  const auto morphology = [&](CLI::App* app) {
    app->add_option("--morphology", o.morphology,
                    "Морфология: 0 без морфологии, 1 существительное, 2 глагол, 3 прилагательное")
        ->check(CLI::Range(0, 3))
        ->type_name("N");
  };

  CLI::App* list = sub(
      "list", "Показать записи (номер, текст, морфология, синонимы) или найденные по запросу", Action::kList);
  list->add_option("QUERY", o.query, "Запрос: записи, корень которых входит в запрос")->type_name("ЗАПРОС");

  CLI::App* add = sub("add", "Добавить запись", Action::kAdd);
  add->add_option("TEXT", o.text, "Слово или выражение")->required()->type_name("ТЕКСТ");
  morphology(add);

  CLI::App* group =
      sub("group", "Добавить связку синонимов: каждая запись связана со всеми остальными", Action::kGroup);
  group->add_option("TEXT", o.texts, "Слова или выражения")->required()->type_name("ТЕКСТ…");
  morphology(group);

  // The two commands take the same arguments and differ in name, help and action. The tuples must
  // have one common type for the braced list to be looped over.
  for (const auto& [name, description, action] :
       {std::tuple{"link", "Связать две записи как синонимы (в обе стороны)", Action::kLink},
        std::tuple{"unlink", "Убрать связь двух записей (в обе стороны)", Action::kUnlink}}) {
    CLI::App* app = sub(name, description, action);
    app->add_option("A", o.first, "Номер записи или ее текст")->required()->type_name("ЗАПИСЬ");
    app->add_option("B", o.second, "Номер записи или ее текст")->required()->type_name("ЗАПИСЬ");
    app->add_flag("--one-way", o.oneWay, "Только связь A → B");
  }

  CLI::App* remove = sub("delete", "Удалить запись (ссылки других записей на нее остаются)", Action::kDelete);
  remove->add_option("X", o.first, "Номер записи или ее текст")->required()->type_name("ЗАПИСЬ");

  CLI::App* import = sub("import", "Импортировать тезаурус (.dat) или список синонимов", Action::kImport);
  import
      ->add_option("FILE", o.file,
                   "Файл; по умолчанию русский тезаурус пакета mythes-ru (" +
                       std::string(kInstalledThesaurusPath) + ")")
      ->type_name("ФАЙЛ");
  import->add_flag("--with-similar", o.withSimilar,
                   "Брать из тезауруса и «(сходный термин)», не только «(синоним)»");

  CLI::App* exportCommand =
      sub("export", "Записать синонимы списком: запись и ее синонимы через «|», строка на запись",
          Action::kExport);
  exportCommand->add_option("FILE", o.file, "Файл списка")->required()->type_name("ФАЙЛ");
  // Only these exact spellings pass, so RunDict can treat anything other than "utf-8" as cp1251.
  exportCommand->add_option("--encoding", o.encoding, "Кодировка: cp1251 (по умолчанию) или utf-8")
      ->check(CLI::IsMember({"cp1251", "utf-8"}))
      ->type_name("КОДИРОВКА");
}

// Loads the dictionary, carries out the one action that parsing chose and returns 0; failures
// leave as exceptions. Changes are made in memory first, so an error thrown before the save leaves
// the dictionary file as it was.
int RunDict(const DictOptions& o, std::ostream& out) {
  const std::filesystem::path file = o.home / kDictionaryFileName;
  SynonymDictionary dict;
  dict.LoadFromFile(file);
  int32_t current = -1;
  // The editor works on this same dict and is given the file too, which is why the add and group
  // cases, unlike link, delete and import, do not call SaveToFile themselves.
  DictionaryEditor editor(dict, file, current);

  switch (o.action) {
    case Action::kList:
      List(dict, o, out);
      return 0;
    case Action::kAdd: {
      editor.AddWord(Cp1251Argument(o.text), o.morphology);
      // Takes the last entry as the new one, so it relies on AddWord appending.
      out << "Добавлена запись " << Describe(dict.WordAt(dict.Count() - 1)) << "\n";
      return 0;
    }
    case Action::kGroup: {
      std::vector<std::string> lines;
      // All the texts are converted before the editor is called, so one that does not fit
      // Windows-1251 stops the command with nothing added.
      for (const std::string& text : o.texts) lines.push_back(Cp1251Argument(text));
      // Marks where the new entries begin: with 10 entries before and 13 after, positions 10 to 12
      // are printed.
      const int32_t before = dict.Count();
      editor.AddGroup(lines, o.morphology);
      out << "Добавлена связка:";
      for (int32_t p = before; p < dict.Count(); ++p) out << " " << Describe(dict.WordAt(p));
      out << "\n";
      return 0;
    }
    case Action::kLink:
    case Action::kUnlink: {
      // Both references point into the dictionary, so nothing may add or delete entries while they
      // are in use.
      DictionaryEntry& a = dict.WordAt(ResolveEntry(dict, o.first));
      DictionaryEntry& b = dict.WordAt(ResolveEntry(dict, o.second));
      if (&a == &b) throw Error("Запись " + Describe(a) + " не связывается сама с собой");
      int changed = 0;
      if (o.action == Action::kLink) {
        // The first pass links A to B and the second B to A; --one-way leaves after the first. If
        // A already links to B but not the reverse, changed ends at 1.
        for (auto [from, to] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
          if (!HasLink(*from, to->ID)) changed += from->AddLink(to->ID) >= 0 ? 1 : 0;
          if (o.oneWay) break;
        }
        // Returns before the save, so the file is not rewritten when there is nothing new.
        if (changed == 0) {
          out << "Связь уже есть\n";
          return 0;
        }
      } else {
        changed = RemoveLinks(a, b.ID) + (o.oneWay ? 0 : RemoveLinks(b, a.ID));
        // Here zero is an error, unlike in link, and it is thrown before the save.
        if (changed == 0) throw Error("Записи " + Describe(a) + " и " + Describe(b) + " не связаны");
      }
      dict.SaveToFile(file);
      out << (o.action == Action::kLink ? "Добавлено связей: " : "Удалено связей: ") << changed << "\n";
      return 0;
    }
    case Action::kDelete: {
      const int32_t position = ResolveEntry(dict, o.first);
      // Described before the deletion, because afterwards the position may belong to another entry
      // or to none.
      const std::string described = Describe(dict.WordAt(position));
      dict.DeleteWord(position);
      dict.SaveToFile(file);
      out << "Удалена запись " << described << "\n";
      return 0;
    }
    case Action::kImport: {
      std::filesystem::path source = o.file;
      // Without FILE the installed thesaurus is used; a second empty path means that there is
      // none, and the user has to name a file.
      if (source.empty()) {
        source = InstalledThesaurus();
        if (source.empty()) {
          throw Error("Русский тезаурус не установлен (нет файла " + std::string(kInstalledThesaurusPath) +
                      ", пакет mythes-ru); укажите файл для импорта");
        }
      }
      SynonymReadOptions options;
      options.withSimilar = o.withSimilar;
      // The save comes after the whole import, so a source that fails with an exception leaves the
      // file on disk unchanged.
      const ImportSummary summary = ImportSynonymFile(dict, source, options);
      dict.SaveToFile(file);
      out << DescribeImport(summary);
      return 0;
    }
    case Action::kExport: {
      // Reads the dictionary and writes a separate file, so there is no save here.
      const ExportSummary summary = ExportSynonymFile(
          dict, o.file, o.encoding == "utf-8" ? TextEncoding::kUtf8 : TextEncoding::kCp1251);
      out << "Записано строк: " << summary.lines;
      if (summary.textsLeftOut > 0) out << "; пропущено текстов с «|»: " << summary.textsLeftOut;
      out << "\n";
      return 0;
    }
  }
  // Each case above returns or throws, so this is reached only with an action that has no case.
  return 0;
}

}  // namespace tavrelo::cli
