#include "cli/RussianHelp.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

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

}  // namespace

void UseRussianHelp(CLI::App& app) {
  app.formatter(std::make_shared<HelpFormatter>());
  app.option_defaults()->group("Параметры");
  app.set_help_flag("-h,--help", "Показать эту справку и выйти");
}

}  // namespace tavrelo::cli
