#include "cli/Cli.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

#include "base/Errors.h"
#include "cli/Commands.h"
#include "cli/ParseMessages.h"

namespace tavrelo::cli {
namespace {

// CLI11's help screens with Russian captions, and columns padded by characters rather than bytes, so that
// Cyrillic names line up.
class HelpFormatter : public CLI::Formatter {
 public:
  HelpFormatter() {
    label("Usage", "Использование");
    label("OPTIONS", "ПАРАМЕТРЫ");
    label("SUBCOMMAND", "КОМАНДА");
    label("SUBCOMMANDS", "КОМАНДЫ");
    label("Positionals", "Аргументы");
    label("REQUIRED", "(обязательно)");
    label("TEXT", "ТЕКСТ");
    label("INT", "ЧИСЛО");
    label("UINT", "ЧИСЛО");
    column_width(kWidth);
  }

  std::string make_option(const CLI::Option* opt, bool positional) const override {
    return Row(make_option_name(opt, positional) + make_option_opts(opt), make_option_desc(opt));
  }
  // Only the value's kind: the pairs of opposite flags explain themselves in their descriptions.
  std::string make_option_opts(const CLI::Option* opt) const override {
    std::string opts;
    // The name of the value alone: CLI11 appends its checks' English descriptions after a colon, and
    // the descriptions here say the limits in Russian.
    const std::string type = opt->get_type_name().substr(0, opt->get_type_name().find(':'));
    if (opt->get_type_size() != 0 && !type.empty()) opts += " " + get_label(type);
    if (opt->get_required()) opts += " " + get_label("REQUIRED");
    return opts;
  }
  std::string make_subcommand(const CLI::App* sub) const override {
    return Row(sub->get_display_name(true), sub->get_description());
  }

 private:
  static constexpr size_t kWidth = 30;

  static std::string Row(const std::string& name, const std::string& description) {
    size_t characters = 0;
    for (unsigned char c : name) characters += (c & 0xC0) != 0x80 ? 1 : 0;
    std::string row = "  " + name;
    if (characters + 3 > kWidth) {
      row += "\n" + std::string(kWidth, ' ');
    } else {
      row += std::string(kWidth - characters - 2, ' ');
    }
    return row + description + "\n";
  }
};

constexpr const char* kFooter =
    "Папка программы (profile.txt, base.dic, articles/, demo/): --home, иначе переменная TAVRELO_HOME,\n"
    "иначе папка tavrelo-cli, если в ней есть profile.txt или demo/, иначе ~/.local/share/tavrelo\n"
    "($XDG_DATA_HOME/tavrelo). Шаблоны, файлы макросов и вариантов читаются в Windows-1251 или UTF-8.\n"
    "\n"
    "Код возврата: 0 - успешно, 1 - ошибка при работе команды, 2 - неверные параметры командной строки.\n";

// CLI11's help in Russian.
void Localise(CLI::App& app) {
  app.formatter(std::make_shared<HelpFormatter>());
  app.option_defaults()->group("Параметры");
  app.set_help_flag("-h,--help", "Показать эту справку и выйти");
}

}  // namespace

CLI::App* AddCommand(CLI::App& parent, const std::string& name, const std::string& description) {
  CLI::App* command = parent.add_subcommand(name, description);
  command->group("Команды");
  Localise(*command);
  return command;
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const Installation& installation, bool progressBar) {
  CLI::App app("Tavrelo: размножение статей по шаблону с макросами и проверкой уникальности.", "tavrelo-cli");
  Localise(app);
  app.set_version_flag("--version", "tavrelo-cli " TAVRELO_VERSION, "Показать версию и выйти");
  app.footer(kFooter);
  app.require_subcommand(1);
  app.failure_message([](const CLI::App* failed, const CLI::Error& e) {
    return "Ошибка в параметрах командной строки: " + RussianParseMessage(e, *failed) +
           "\nПодробнее: tavrelo-cli --help\n";
  });

  GenerateOptions generate;
  CLI::App* generateCommand =
      AddCommand(app, "generate",
                 "Размножить шаблон: построить копии, проверить уникальность и записать принятые в articles");
  AddGenerateOptions(*generateCommand, generate);

  CompareOptions compare;
  CLI::App* compareCommand =
      AddCommand(app, "compare", "Сравнить два текста методом шинглов и вывести процент совпадений");
  AddCompareOptions(*compareCommand, compare);

  SynonymsOptions synonyms;
  CLI::App* synonymsCommand = AddCommand(
      app, "synonyms",
      "Найти синонимы: заменить слова шаблона, у которых есть синонимы в base.dic, ссылками на макросы");
  AddSynonymsOptions(*synonymsCommand, synonyms);

  CollectOptions collect;
  CLI::App* collectCommand =
      AddCommand(app, "collect", "Собрать метки: добавить в файл макросов все макросы шаблона или вариантов");
  AddCollectOptions(*collectCommand, collect);

  GenerateOptions check;
  CLI::App* checkCommand = AddCommand(app, "check",
                                      "Проверить шаблон: неизвестные и неразрешимые ссылки, лишние "
                                      "макросы, пустые файлы вариантов, число копий");
  AddCheckOptions(*checkCommand, check);

  GenerateOptions preview;
  int64_t previewCopy = 0;
  CLI::App* previewCommand = AddCommand(
      app, "preview",
      "Показать копию K так, как ее построит размножение (со --seed — как этот запуск), ничего не записывая");
  AddPreviewOptions(*previewCommand, preview, previewCopy);

  CLI::App* spintaxCommand =
      AddCommand(app, "spintax",
                 "Спинтакс {a|b|{c|d}}: перевести в шаблон с макросами или шаблон с макросами в спинтакс");
  spintaxCommand->require_subcommand(1);
  SpintaxImportOptions spintaxImport;
  CLI::App* spintaxImportCommand =
      AddCommand(*spintaxCommand, "import",
                 "Перевести спинтакс в шаблон: по макросу на каждую группу в фигурных скобках");
  AddSpintaxImportOptions(*spintaxImportCommand, spintaxImport);
  SpintaxExportOptions spintaxExport;
  CLI::App* spintaxExportCommand =
      AddCommand(*spintaxCommand, "export",
                 "Записать шаблон спинтаксом: ссылки на макросы становятся группами их вариантов");
  AddSpintaxExportOptions(*spintaxExportCommand, spintaxExport);
  DictOptions dict;
  CLI::App* dictCommand = AddCommand(
      app, "dict", "Словарь синонимов base.dic: просмотр, правка, импорт тезауруса или списка, экспорт");
  AddDictCommands(*dictCommand, dict);

  try {
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    // Help and version print on "out" and succeed; every other parse error is a wrong command line.
    return app.exit(e, out, err) == 0 ? kExitSuccess : kExitUsage;
  }

  // The program folder of a command that has one: chosen, created, and given the example project at the
  // first start.
  auto home = [&installation](std::filesystem::path& given) {
    given = ChooseProgramFolder(given, installation);
    PrepareProgramFolder(given, installation);
  };
  try {
    if (generateCommand->parsed()) {
      home(generate.home);
      return RunGenerate(generate, out, err, progressBar);
    }
    if (synonymsCommand->parsed()) {
      home(synonyms.home);
      return RunSynonyms(synonyms, out, err);
    }
    if (previewCommand->parsed()) {
      home(preview.home);
      return RunPreview(preview, previewCopy, out, err);
    }
    if (checkCommand->parsed()) {
      home(check.home);
      return RunCheck(check, out, err);
    }
    if (dictCommand->parsed()) {
      home(dict.home);
      return RunDict(dict, out);
    }
    if (collectCommand->parsed()) {
      home(collect.home);
      return RunCollect(collect, out, err);
    }
    if (spintaxImportCommand->parsed()) {
      home(spintaxImport.home);
      return RunSpintaxImport(spintaxImport, out, err);
    }
    if (spintaxExportCommand->parsed()) {
      home(spintaxExport.home);
      return RunSpintaxExport(spintaxExport, out, err);
    }
    return RunCompare(compare, out, err);
  } catch (const Error& e) {
    err << "Ошибка: " << e.what() << "\n";
    return kExitError;
  }
}

}  // namespace tavrelo::cli
