#pragma once

// CLI11's help screens in Russian, like the rest of the program.

namespace CLI {
class App;
}

namespace tavrelo::cli {

// Russian captions and help flag for "app", and the options added to it afterwards grouped under
// "Параметры".
void UseRussianHelp(CLI::App& app);

}  // namespace tavrelo::cli
