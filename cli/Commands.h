#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/Settings.h"
#include "base/TextEncoding.h"
#include "base/TextFile.h"
#include "macros/MacroSet.h"

namespace tavrelo::cli {

// Settings given on the command line; an empty optional leaves the profile's value.
struct GenerateOptions {
  std::filesystem::path home;
  std::string templatePath;
  std::string macrosPath;
  std::optional<uint64_t> seed;
  std::string reportPath;
  std::string chartPath;
  std::optional<int32_t> threshold;
  std::optional<int32_t> maxCopies;
  std::optional<int32_t> maxNesting;
  std::optional<bool> firstOnly;
  std::optional<bool> lemmatize;
  std::optional<bool> html;
  std::optional<bool> oneFile;
  std::optional<bool> oneLine;
  std::optional<bool> clear;
  int jobs = 0;          // threads of the run; 0 for all cores
  std::string encoding;  // of the articles: "windows-1251" or "utf-8"; empty leaves the profile's
};

struct CompareOptions {
  std::string first;
  std::string second;
  bool lemmatize = true;
  bool stopWords = true;  // dropped, as a run does
};

struct SynonymsOptions {
  std::filesystem::path home;
  std::string templatePath;
  std::string macrosPath;
  std::string outTemplatePath;
  std::string outMacrosPath;
  bool allText = false;  // replace inside markup too
};

struct CollectOptions {
  std::filesystem::path home;
  std::string templatePath;
  std::string macrosPath;
  bool fromVariants = false;
};

struct SpintaxImportOptions {
  std::filesystem::path home;
  std::string spintaxPath;
  std::string templatePath;
  std::string macrosPath;
  bool random = false;
};

struct SpintaxExportOptions {
  std::filesystem::path home;
  std::string templatePath;
  std::string macrosPath;
  std::string outPath;
};
// tavrelo-cli dict ...: the synonym dictionary of the program folder.
struct DictOptions {
  std::filesystem::path home;
  std::string query;                // list
  std::string text;                 // add
  int32_t morphology = 0;           // add, group
  std::vector<std::string> texts;   // group
  std::string first, second;        // link, unlink (both), delete (first)
  bool oneWay = false;              // link, unlink
  std::string file;                 // import, export
  bool withSimilar = false;         // import
  std::string encoding = "cp1251";  // export
  // The subcommand that was given.
  enum class Action { kList, kAdd, kGroup, kLink, kUnlink, kDelete, kImport, kExport } action = Action::kList;
};

// A subcommand of "parent", listed under "Команды", with its help in Russian.
CLI::App* AddCommand(CLI::App& parent, const std::string& name, const std::string& description);

void AddGenerateOptions(CLI::App& command, GenerateOptions& options);
// The encoding that --encoding names: "windows-1251" or "cp1251", "utf-8" or "utf8", in any case.
std::optional<TextEncoding> ArticleEncodingNamed(std::string_view name);
void AddSynonymsOptions(CLI::App& command, SynonymsOptions& options);
void AddCollectOptions(CLI::App& command, CollectOptions& options);
void AddCompareOptions(CLI::App& command, CompareOptions& options);
void AddCheckOptions(CLI::App& command, GenerateOptions& options);
void AddPreviewOptions(CLI::App& command, GenerateOptions& options, int64_t& k);
void AddSpintaxImportOptions(CLI::App& command, SpintaxImportOptions& options);
void AddSpintaxExportOptions(CLI::App& command, SpintaxExportOptions& options);
// Adds the subcommands of "dict" to "command".
void AddDictCommands(CLI::App& command, DictOptions& options);

// Each throws tavrelo::Error for what the user must fix; the message is printed by the caller. Characters
// lost in reading a file are a line on "err" each (see PrintWarning), and the command goes on.
int RunGenerate(const GenerateOptions& options, std::ostream& out, std::ostream& err, bool progressBar);
int RunCompare(const CompareOptions& options, std::ostream& out, std::ostream& err);
int RunSynonyms(const SynonymsOptions& options, std::ostream& out, std::ostream& err);
int RunCollect(const CollectOptions& options, std::ostream& out, std::ostream& err);
// 1 when a reference would stay in the copies as written.
int RunCheck(const GenerateOptions& options, std::ostream& out, std::ostream& err);
int RunPreview(const GenerateOptions& options, int64_t k, std::ostream& out, std::ostream& err);
int RunSpintaxImport(const SpintaxImportOptions& options, std::ostream& out, std::ostream& err);
int RunSpintaxExport(const SpintaxExportOptions& options, std::ostream& out, std::ostream& err);
int RunDict(const DictOptions& options, std::ostream& out);

// The prefix, separator and nesting settings of the program folder's profile.txt, or the defaults.
Settings ProfileSettings(const std::filesystem::path& home);
// The macro file's set, checked, and the encoding it was read in. A macro file that does not exist yet
// starts an empty set, written as a new file (Windows-1251); one that is not a macro file is an error.
MacroSet ReadMacros(const std::string& path, Settings& config, TextEncoding& encoding, std::ostream& err);

// "Предупреждение: " and the warning, on a line of its own; nothing for an empty warning.
inline void PrintWarning(std::ostream& err, const std::string& warning) {
  if (!warning.empty()) err << "Предупреждение: " << warning << "\n";
}

// A text file read (Windows-1251 or UTF-8), with its loss warning printed on "err".
TextFileContent ReadTextFileWarning(const std::filesystem::path& path, std::ostream& err);
// A macro file loaded into "macros" with its loss warning printed on "err", its rows checked. Returns how
// it was read.
TextRead LoadCheckedMacros(const std::filesystem::path& path, MacroSet& macros, Settings& config,
                           std::ostream& err);

// The option text of the program folder for --help.
inline constexpr const char* kHomeHelp =
    "Папка программы; по умолчанию TAVRELO_HOME, папка tavrelo-cli или ~/.local/share/tavrelo";

}  // namespace tavrelo::cli
