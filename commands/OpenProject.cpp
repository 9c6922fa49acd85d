#include "commands/OpenProject.h"

#include "base/Errors.h"
#include "commands/ProjectFiles.h"
#include "project/Profile.h"
#include "project/Sample.h"

namespace tavrelo {
namespace {

// Runs one step of the opening; its error is told and the opening goes on.
template <typename Step>
bool Attempted(Diagnostics& diagnostics, Step step) {
  try {
    step();
    return true;
  } catch (const Error& e) {
    diagnostics.ReportOnce({.severity = Severity::kError, .message = e.what()});
    return false;
  }
}

void ReadTemplate(const std::filesystem::path& file, OpenProjectOptions::TemplateUse use, Files& files,
                  OpenedProject& project, Diagnostics& diagnostics) {
  if (use == OpenProjectOptions::TemplateUse::kCopies) {
    TextFileContent content = ReadText(files, file, diagnostics);
    project.templ = JoinLines(content.lines);
    project.templateEncoding = content.encoding;
    project.templateLineEnd = content.lineEnd;
  } else {
    const std::string bytes = files.Read(file);
    Utf8Text text = DecodeTextKeepingAll(bytes);
    project.editorLines = SplitLines(text.text);
    project.templateEncoding = text.encoding;
    project.templateLineEnd = DetectLineEnd(bytes);
  }
  project.templatePath = file;
}

void ReadMacros(const std::filesystem::path& file, Files& files, OpenedProject& project,
                Diagnostics& diagnostics) {
  MacroFileContent content;
  try {
    content = ReadMacroFile(files, file, diagnostics);
  } catch (const IoError&) {
    throw;
  } catch (const Error&) {
    // No macro file, or one with a line that is no macro line: forgotten, and the set it replaced gone.
    project.macros.ClearMacros();
    project.macrosPath.clear();
    project.profile.MacroPath.clear();
    throw;
  }
  project.macros = std::move(content.macros);
  project.macrosEncoding = content.encoding;
  project.macrosLineEnd = content.lineEnd;
  project.macrosPath = file;
}

// Where a file that neither the flags name nor profile.txt gives comes from: the example project, or an
// error that says where to put one.
std::filesystem::path ExampleFile(const std::filesystem::path& example, const Files& files,
                                  const char* what) {
  if (files.Exists(example)) return example;
  throw Error(std::string("Не найден ") + what + ": укажите его параметром или положите пример в «" +
              DisplayName(example.parent_path()) + "»");
}

}  // namespace

OpenedProject OpenProject(const OpenProjectOptions& o, Files& files, Diagnostics& diagnostics) {
  OpenedProject project;
  std::optional<std::vector<ProfileFileLoad>> loads;
  // A profile.txt that cannot be read is no first start: nothing of the example is taken.
  const bool profileRead = Attempted(diagnostics, [&] { loads = LoadProfile(o.home, project.profile); });
  if (profileRead && !loads) {
    project.firstStart = true;
    loads = FirstStart(o.home, project.profile);
  }
  using Kind = ProfileFileLoad::Kind;
  bool templateNamed = !o.templatePath.empty(), macrosNamed = !o.macrosPath.empty();
  if (templateNamed)
    Attempted(diagnostics, [&] { ReadTemplate(o.templatePath, o.templateUse, files, project, diagnostics); });
  if (macrosNamed) Attempted(diagnostics, [&] { ReadMacros(o.macrosPath, files, project, diagnostics); });
  // A file profile.txt names on several lines is read once a line, the last one counting.
  for (const ProfileFileLoad& load : loads.value_or(std::vector<ProfileFileLoad>{})) {
    if (load.kind == Kind::kText && !templateNamed) {
      Attempted(diagnostics, [&] { ReadTemplate(load.path, o.templateUse, files, project, diagnostics); });
    } else if (load.kind == Kind::kMacros && !macrosNamed) {
      Attempted(diagnostics, [&] { ReadMacros(load.path, files, project, diagnostics); });
    }
  }
  if (o.exampleWhenMissing) {
    if (project.templatePath.empty() && !templateNamed) {
      Attempted(diagnostics, [&] {
        ReadTemplate(ExampleFile(ExampleTextPath(o.home), files, "шаблон"), o.templateUse, files, project,
                     diagnostics);
      });
    }
    if (project.macrosPath.empty() && !macrosNamed) {
      Attempted(diagnostics, [&] {
        ReadMacros(ExampleFile(ExampleMacrosPath(o.home), files, "файл макросов"), files, project,
                   diagnostics);
      });
    }
  }
  return project;
}

void ThrowFirstError(Diagnostics& diagnostics) {
  if (std::optional<Diagnostic> error = diagnostics.TakeFirst(Severity::kError)) {
    throw Error(DiagnosticText(*error));
  }
}

}  // namespace tavrelo
