#include "cli/RussianHelp.h"

#include <sys/ioctl.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <memory>
#include <sstream>
#include <string>

namespace tavrelo::cli {
namespace {

size_t Characters(std::string_view text) {
  size_t characters = 0;
  for (unsigned char c : text) characters += (c & 0xC0) != 0x80 ? 1 : 0;
  return characters;
}

// The terminal's width, or 80 columns when the help goes elsewhere (a file, a pipe, the manual page).
size_t HelpWidth() {
  winsize size{};
  if (::isatty(STDOUT_FILENO) && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col >= 40)
    return size.ws_col;
  return 80;
}

// "text" broken at blanks into lines of at most "width" characters after "indent" blanks (the first line
// without them: it goes on where the caller stands); its own line breaks kept, a word longer than a line
// left whole.
std::string Wrap(std::string_view text, size_t indent, size_t width) {
  const size_t room = width > indent + 10 ? width - indent : 10;
  std::string wrapped;
  size_t column = 0;
  bool firstLine = true;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    if (!firstLine) wrapped += "\n" + std::string(indent, ' ');
    firstLine = false;
    column = 0;
    std::istringstream words(line);
    for (std::string word; words >> word;) {
      const size_t length = Characters(word);
      if (column > 0 && column + 1 + length > room) {
        wrapped += "\n" + std::string(indent, ' ');
        column = 0;
      } else if (column > 0) {
        wrapped += ' ';
        ++column;
      }
      wrapped += word;
      column += length;
    }
  }
  return wrapped;
}

// CLI11's help screens with Russian captions, columns padded by characters rather than bytes, so that
// Cyrillic names line up, and descriptions wrapped to the terminal.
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
  std::string make_description(const CLI::App* app) const override {
    const std::string description = app->get_description();
    return description.empty() ? std::string() : Wrap(description, 0, width_) + "\n\n";
  }
  std::string make_footer(const CLI::App* app) const override {
    const std::string footer = app->get_footer();
    return footer.empty() ? std::string() : "\n" + Wrap(footer, 0, width_) + "\n";
  }

 private:
  static constexpr size_t kWidth = 30;
  static constexpr size_t kNarrowIndent = 6;

  std::string Row(const std::string& name, const std::string& description) const {
    const size_t characters = Characters(name);
    std::string row = "  " + name;
    // A narrow terminal has no room for two columns: the description goes under the name.
    if (width_ < kWidth + 30)
      return row + "\n" + std::string(kNarrowIndent, ' ') + Wrap(description, kNarrowIndent, width_) + "\n";
    if (characters + 3 > kWidth) {
      row += "\n" + std::string(kWidth, ' ');
    } else {
      row += std::string(kWidth - characters - 2, ' ');
    }
    return row + Wrap(description, kWidth, width_) + "\n";
  }

  const size_t width_ = HelpWidth();
};

}  // namespace

void UseRussianHelp(CLI::App& app) {
  app.formatter(std::make_shared<HelpFormatter>());
  app.option_defaults()->group("Параметры");
  app.set_help_flag("-h,--help", "Показать эту справку и выйти");
}

}  // namespace tavrelo::cli
