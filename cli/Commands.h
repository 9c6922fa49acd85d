#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/Settings.h"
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
  int jobs = 0;  // threads of the run; 0 for all cores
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

// CLI11's help in Russian, for a command and each of its subcommands.
void Localise(CLI::App& app);

void AddGenerateOptions(CLI::App& command, GenerateOptions& options);
void AddSynonymsOptions(CLI::App& command, SynonymsOptions& options);
void AddCollectOptions(CLI::App& command, CollectOptions& options);
void AddCompareOptions(CLI::App& command, CompareOptions& options);
void AddCheckOptions(CLI::App& command, GenerateOptions& options);
void AddPreviewOptions(CLI::App& command, GenerateOptions& options, int64_t& k);
void AddSpintaxImportOptions(CLI::App& command, SpintaxImportOptions& options);
void AddSpintaxExportOptions(CLI::App& command, SpintaxExportOptions& options);
// Adds the subcommands of "dict" to "command".
void AddDictCommands(CLI::App& command, DictOptions& options);

// All throw tavrelo::Error for what the user must fix; the message is printed by the caller.
int RunGenerate(const GenerateOptions& options, std::ostream& out, std::ostream& err, bool progressBar);
int RunCompare(const CompareOptions& options, std::ostream& out, std::ostream& err);
int RunSynonyms(const SynonymsOptions& options, std::ostream& out);
int RunCollect(const CollectOptions& options, std::ostream& out);
// 1 when a reference would stay in the copies as written.
int RunCheck(const GenerateOptions& options, std::ostream& out);
int RunPreview(const GenerateOptions& options, int64_t k, std::ostream& out);
int RunSpintaxImport(const SpintaxImportOptions& options, std::ostream& out, std::ostream& err);
int RunSpintaxExport(const SpintaxExportOptions& options, std::ostream& out);

// The prefix, separator and nesting settings of the program folder's profile.txt, or the defaults.
TmyConfig Settings(const std::filesystem::path& home);
// The macro file's set, checked; an empty set when the file does not exist yet. A file that is no macro
// file is an error.
MacroSet ReadMacros(const std::string& path, TmyConfig& config);
int RunDict(const DictOptions& options, std::ostream& out);

}  // namespace tavrelo::cli
