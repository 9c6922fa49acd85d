/*
 * Turns a CLI11 parse error into a Russian line and works out which command it concerns. Leftover
 * arguments are handled first; other errors are compared with the patterns of kTranslations in
 * turn, and a message that fits none is returned in its own words. Both functions read what
 * parsing left in the App, the subcommands given and the remaining arguments, so they need the
 * same App after its parse has failed.
 */
#include "cli/ParseMessages.h"

#include <regex>
#include <string_view>

namespace tavrelo::cli {
namespace {

// CLI11's English messages ($1, $2 and $3 are the parts in parentheses) and their Russian forms. The first
// pattern that matches the whole message wins.
struct Translation {
  const char* english;
  // Either a replacement format for std::regex_replace or exactly "Не указана команда", which
  // RussianParseMessage recognizes by its text. Change that wording in the rows and in the
  // comparison together.
  const char* russian;
};
// Special messages stand before general ones: "A subcommand is required" also fits "(.+) is
// required" and would otherwise be reported as a missing option named "A subcommand".
constexpr Translation kTranslations[] = {
    {R"(A subcommand)", "Не указана команда"},
    {R"(A subcommand is required)", "Не указана команда"},
    {R"(Requires at least (\d+) subcommands)", "Не указана команда"},
    {R"((.+) is required)", "Не указан обязательный параметр $1"},
    {R"((.+) excludes (.+))", "Параметры $1 и $2 нельзя указывать вместе"},
    {R"((.+) requires (.+))", "Параметр $1 требует параметра $2"},
    {R"(Could not convert: (.+) = (.*))", "Неверное значение параметра $1: «$2»"},
    {R"(The value (.+) is not an allowed value for (.+))", "Недопустимое значение «$1» параметра $2"},
    {R"((.+): \d+ required .* missing)", "Не указано значение параметра $1"},
    {R"(Expected exactly (\d+) arguments? to (.+), got (\d+))", "Параметр $2 ждет значений: $1, указано: $3"},
    {R"(Expected at least (\d+) arguments? to (.+), got (\d+))",
     "Параметр $2 ждет значений: не меньше $1, указано: $3"},
    {R"((.+): At least (\d+) required but received (\d+))",
     "Параметр $1 ждет значений: не меньше $2, указано: $3"},
    {R"((.+): At Most (\d+) required but received (\d+))",
     "Параметр $1 ждет значений: не больше $2, указано: $3"},
    {R"((.+) was given a disallowed flag override)", "Параметр $1 не принимает значения"},
    {R"((.+): Value (.+) not in range (.+) to (.+))",
     "Значение параметра $1 должно быть от $3 до $4, а не «$2»"},
    {R"((.+): (.+) not in \{(.+)\})", "Недопустимое значение «$2» параметра $1; можно: $3"},
};

}  // namespace

std::string RussianParseMessage(const CLI::Error& error, const CLI::App& app) {
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    // Listed from the parser: CLI11's own message puts them in reverse order.
    std::string extras;
    for (const std::string& arg : app.remaining(true)) extras += (extras.empty() ? "" : " ") + arg;
    return "Лишние или неизвестные параметры: " + extras;
  }
  // The commands of the deepest command given: "dict" without its subcommand lists those of "dict".
  const CLI::App* given = &app;
  while (!given->get_subcommands().empty()) given = given->get_subcommands().front();
  std::string commands;
  // With an empty filter CLI11 returns the subcommands defined, whereas the call without
  // arguments, used in the loop above, returns those found on the command line.
  for (const CLI::App* command : given->get_subcommands({})) {
    commands += (commands.empty() ? "" : ", ") + command->get_name();
  }
  const std::string english = error.what();
  for (const Translation& t : kTranslations) {
    const std::regex pattern(t.english);
    if (!std::regex_match(english, pattern)) continue;
    // Since the pattern covers the whole message, nothing English is left around the replacement:
    // "--template is required" becomes "Не указан обязательный параметр --template".
    if (std::string_view(t.russian) != "Не указана команда")
      return std::regex_replace(english, pattern, t.russian);
    // The first leftover argument tells a mistyped command from an absent one: "generat" is
    // reported as an unknown command, "--foo" as an unknown option, and with no leftovers the
    // command was not named.
    const std::vector<std::string> unknown = app.remaining(true);
    const std::string what = unknown.empty() ? std::string("Не указана команда")
                             : unknown.front().starts_with("-")
                                 ? "Неизвестный параметр «" + unknown.front() + "»"
                                 : "Неизвестная команда «" + unknown.front() + "»";
    return what + "; команды: " + commands;
  }
  return english;
}

std::string CommandGiven(const CLI::App& app) {
  std::string command = app.get_name();
  // Goes down one parsed subcommand per step and appends its name; when none was given, the app's
  // own name is the result.
  for (const CLI::App* given = &app; !given->get_subcommands().empty();) {
    given = given->get_subcommands().front();
    command += " " + given->get_name();
  }
  return command;
}

}  // namespace tavrelo::cli
