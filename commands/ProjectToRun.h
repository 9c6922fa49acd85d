#pragma once

// What the command line's generate, check and preview open: the project of OpenProject with the settings
// its flags change.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "base/Diagnostics.h"
#include "base/TextEncoding.h"
#include "commands/Files.h"
#include "commands/Project.h"
#include "generation/RunOptions.h"
#include "project/Settings.h"  // the ranges of the numbers the flags change

namespace tavrelo {

// What flags change of a checker profile; empty: the profile's value.
struct CheckerChanges {
  std::optional<int32_t> words = {};
  std::optional<CheckerStopWords> stopWords = {};
  std::optional<CheckerForms> forms = {};
  void ApplyTo(CheckerProfile& profile) const;
};

// What the flags change of profile.txt's preferences; empty: the profile's value.
struct SettingChanges {
  std::optional<int32_t> copies = {}, maxCopies = {}, maxNesting = {}, threshold = {}, shingleWords = {};
  std::optional<bool> firstOnly = {}, lemmatize = {}, html = {}, oneFile = {}, oneLine = {}, clearFolder = {};
  std::optional<TextEncoding> articleEncoding = {};
  std::optional<int32_t> minNovelty = {};
  CheckerChanges checker = {};
  std::optional<bool> useHistory = {};
  std::optional<bool> proofread = {};
};

struct ProjectToRun {
  Project project;
  RunOptions run;
  bool useHistory = false;
  bool proofread = false;
};

// Opens the files named ("-" standard input through "files"), else those profile.txt remembers, else the
// example project's, the template for the copies; the first error is thrown (ThrowFirstError). The options
// are the preferences of profile.txt, or of the very first start, changed as "changes" says; at the first
// start the articles folder is cleared only when "changes" asks for it, since nobody has asked yet.
ProjectToRun OpenProjectToRun(const std::filesystem::path& home, const std::filesystem::path& templatePath,
                              const std::filesystem::path& macrosPath, const SettingChanges& changes,
                              Files& files, Diagnostics& diagnostics);

}  // namespace tavrelo
