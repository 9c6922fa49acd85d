#include "base/SaveTogether.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <set>
#include <utility>

#include "base/Errors.h"
#include "base/FileReplace.h"
#include "base/TemporaryFiles.h"
#include "base/TextFile.h"

namespace tavrelo {
namespace {

constexpr std::string_view kJournalPrefix = "unfinished-save-";
constexpr std::string_view kJournalHead = "tavrelo unfinished save\n";
constexpr std::string_view kJournalEnd = "end\n";
// The state line that follows the head: "P" while the save is prepared, "C" once it is committed, then one
// letter for each file, which says how it takes the old one's place: "R" renamed, "T" written through.
constexpr char kPrepared = 'P', kCommitted = 'C', kRenamed = 'R', kWrittenThrough = 'T';

std::function<bool(SaveStep)>& Fault() {
  static std::function<bool(SaveStep)> fault;
  return fault;
}

bool Injected(SaveStep step) {
  if (!Fault() || !Fault()(step)) return false;
  errno = step == SaveStep::kWrite ? ENOSPC : EIO;
  return true;
}

std::string RandomLetters() {
  thread_local std::mt19937_64 random{std::random_device{}()};
  constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string letters(6, ' ');
  for (char& letter : letters) letter = kLetters[random() % kLetters.size()];
  return letters;
}

bool Exists(const std::filesystem::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

void FlushFolder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);  // a folder that cannot be forced to disk still holds the names for this machine
  ::close(descriptor);
}

// One file of a save, as the journal names it.
struct Part {
  std::filesystem::path target;   // the file, every link followed
  std::filesystem::path newName;  // the new text, whole before the mark
  std::filesystem::path oldName;  // the old text kept; empty for a file that was not there
  char kind = kRenamed;
};

int WriteBytes(int descriptor, std::string_view bytes) {
  if (Injected(SaveStep::kWrite)) return errno;
  return detail::WriteAll(descriptor, bytes);
}

// "bytes" over the file's own bytes, so that every name it has keeps them; 0 or the error number.
int WriteThrough(const std::filesystem::path& file, std::string_view bytes) {
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) return errno;
  int error = WriteBytes(descriptor, bytes);
  if (error == 0 && ::ftruncate(descriptor, static_cast<off_t>(bytes.size())) != 0) error = errno;
  if (error == 0 && ::fsync(descriptor) != 0) error = errno;
  if (::close(descriptor) != 0 && error == 0) error = errno;
  return error;
}

// Puts the new text of "part" in its place; 0 or the error number. Done again after a kill, it does the same.
int Replace(const Part& part) {
  if (Injected(SaveStep::kReplace)) return errno;
  if (part.kind == kRenamed) return ::rename(part.newName.c_str(), part.target.c_str()) == 0 ? 0 : errno;
  std::string bytes;
  try {
    bytes = ReadFileBytes(part.newName);
  } catch (const IoError&) {
    return EIO;
  }
  const int error = WriteThrough(part.target, bytes);
  if (error == 0) ::unlink(part.newName.c_str());
  return error;
}

// Puts the old text of "part" back where its new one may have taken its place; false when it could not.
bool Restore(const Part& part) {
  if (part.kind == kRenamed) {
    if (Exists(part.newName)) return true;  // never replaced
    if (Injected(SaveStep::kRestore)) return false;
    if (part.oldName.empty()) return ::unlink(part.target.c_str()) == 0 || errno == ENOENT;
    return ::rename(part.oldName.c_str(), part.target.c_str()) == 0;
  }
  if (Injected(SaveStep::kRestore)) return false;
  try {
    return WriteThrough(part.target, ReadFileBytes(part.oldName)) == 0;
  } catch (const IoError&) {
    return false;
  }
}

void RemoveNames(const std::vector<Part>& parts) {
  for (const Part& part : parts) {
    ::unlink(part.newName.c_str());
    if (!part.oldName.empty()) ::unlink(part.oldName.c_str());
  }
}

std::string NamesOf(const std::vector<Part>& parts) {
  std::string names;
  for (const Part& part : parts) names += (names.empty() ? "«" : ", «") + DisplayName(part.target) + "»";
  return names;
}

// Every part's new text in its place, in order. On a failure the old texts go back; true when they did.
struct Finished {
  bool done = true;
  bool restored = true;
  std::string failure;  // the failing file and why
};
Finished Finish(const std::vector<Part>& parts) {
  for (const Part& part : parts) {
    if (!Exists(part.newName)) continue;  // replaced before a kill: the new name goes once it has
    if (const int error = Replace(part); error != 0) {
      Finished finished{
          .done = false,
          .failure = "«" + DisplayName(part.target) + "»: нельзя заменить файл: " + ErrorCause(error)};
      for (auto it = parts.rbegin(); it != parts.rend(); ++it) finished.restored &= Restore(*it);
      return finished;
    }
  }
  return {};
}

// The journal of a save, held locked by the process that writes it, so that no other finishes it meanwhile.
class Journal {
 public:
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;
  ~Journal() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }

  // A new journal of "parts", forced to disk: throws IoError when it cannot be written.
  static Journal Begin(const std::filesystem::path& folder, const std::vector<Part>& parts) {
    Journal journal;
    for (int attempt = 0; attempt < 100 && journal.descriptor_ < 0; ++attempt) {
      journal.path_ = folder / (std::string(kJournalPrefix) + RandomLetters());
      journal.descriptor_ = Injected(SaveStep::kJournal)
                                ? -1
                                : ::open(journal.path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (journal.descriptor_ < 0 && errno != EEXIST) break;
    }
    if (journal.descriptor_ < 0) journal.Fail(errno);
    ::flock(journal.descriptor_, LOCK_EX);
    std::string text(kJournalHead);
    text += kPrepared;
    for (const Part& part : parts) text += part.kind;
    text += '\n';
    for (const Part& part : parts) {
      for (const std::filesystem::path* name : {&part.target, &part.newName, &part.oldName}) {
        text += name->string();
        text += '\0';
      }
    }
    text += kJournalEnd;
    if (const int error = WriteBytes(journal.descriptor_, text); error != 0) journal.Fail(error);
    if (Injected(SaveStep::kFlush) || ::fsync(journal.descriptor_) != 0) journal.Fail(errno);
    FlushFolder(folder);
    return journal;
  }

  // The save committed, with each part's way into its place: from here a kill is finished, not undone.
  void Commit(const std::vector<Part>& parts) {
    std::string state(1, kCommitted);
    for (const Part& part : parts) state += part.kind;
    if (Injected(SaveStep::kMark) ||
        ::pwrite(descriptor_, state.data(), state.size(), static_cast<off_t>(kJournalHead.size())) !=
            static_cast<ssize_t>(state.size()) ||
        ::fdatasync(descriptor_) != 0) {
      Fail(errno);
    }
  }

  void Remove() {
    if (Injected(SaveStep::kTidy)) return;
    ::unlink(path_.c_str());
  }

 private:
  Journal() = default;
  Journal(Journal&& other) noexcept
      : descriptor_(std::exchange(other.descriptor_, -1)), path_(std::move(other.path_)) {}

  [[noreturn]] void Fail(int error) {
    const int cause = error;
    if (descriptor_ >= 0) ::unlink(path_.c_str());
    throw IoError("Не удалось начать сохранение: нельзя записать журнал «" + DisplayName(path_) +
                  "»: " + ErrorCause(cause) + ". Ни один файл не изменен");
  }

  int descriptor_ = -1;
  std::filesystem::path path_;
};

// A new file "NAME.new-XXXXXX" beside the target, with the target's mode, owner and group, holding "bytes"
// forced to disk. Sets the part's kind: written through where the owner cannot be kept or the file has
// other names, as WriteOutputFile does.
void WriteNewText(Part& part, const OutputTarget& target, std::string_view bytes,
                  const std::filesystem::path& shown) {
  const int descriptor = Injected(SaveStep::kCreate)
                             ? -1
                             : ::open(part.newName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) detail::FailToSave(shown, "нельзя создать временный файл", errno);
  int error = 0;
  if (target.mode >= 0 && static_cast<unsigned>(target.mode) != ModeLessUmask(0666) &&
      ::fchmod(descriptor, static_cast<mode_t>(target.mode)) != 0) {
    error = errno;
  }
  struct stat made {};
  if (error == 0 && target.mode >= 0 && ::fstat(descriptor, &made) == 0 &&
      (made.st_uid != target.owner || made.st_gid != target.group) &&
      ::fchown(descriptor, target.owner, target.group) != 0) {
    part.kind = kWrittenThrough;
  }
  if (target.names > 1) part.kind = kWrittenThrough;
  if (error == 0) error = WriteBytes(descriptor, bytes);
  if (error == 0 && (Injected(SaveStep::kFlush) || ::fsync(descriptor) != 0)) error = errno;
  if (::close(descriptor) != 0 && error == 0) error = errno;
  if (error != 0) detail::FailToSave(shown, "ошибка записи", error);
}

// The old text kept as "NAME.old-XXXXXX": a second name of the file where it is renamed over (which the
// rename leaves holding the old text), a copy where it is written through or the file system has no links.
void KeepOldText(const Part& part, const std::filesystem::path& shown) {
  if (Injected(SaveStep::kKeepOld)) detail::FailToSave(shown, "нельзя сохранить прежнее содержимое", errno);
  if (part.kind == kRenamed && ::link(part.target.c_str(), part.oldName.c_str()) == 0) return;
  const int descriptor = ::open(part.oldName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (descriptor < 0) detail::FailToSave(shown, "нельзя сохранить прежнее содержимое", errno);
  int error = 0;
  try {
    error = WriteBytes(descriptor, ReadFileBytes(part.target));
  } catch (const IoError&) {
    error = EIO;
  }
  if (error == 0 && ::fsync(descriptor) != 0) error = errno;
  if (::close(descriptor) != 0 && error == 0) error = errno;
  if (error != 0) detail::FailToSave(shown, "нельзя сохранить прежнее содержимое", error);
}

// What a journal read back holds.
struct JournalText {
  bool whole = false;
  char state = kPrepared;
  std::vector<Part> parts;
};

JournalText ParseJournal(std::string_view text) {
  JournalText journal;
  if (!text.starts_with(kJournalHead)) return journal;
  text.remove_prefix(kJournalHead.size());
  const size_t lineEnd = text.find('\n');
  if (lineEnd == std::string_view::npos || lineEnd == 0) return journal;
  journal.state = text[0];
  const std::string_view kinds = text.substr(1, lineEnd - 1);
  text.remove_prefix(lineEnd + 1);
  for (const char kind : kinds) {
    Part part;
    part.kind = kind;
    for (std::filesystem::path* name : {&part.target, &part.newName, &part.oldName}) {
      const size_t end = text.find('\0');
      if (end == std::string_view::npos) return journal;
      *name = std::string(text.substr(0, end));
      text.remove_prefix(end + 1);
    }
    journal.parts.push_back(std::move(part));
  }
  journal.whole = text == kJournalEnd;
  return journal;
}

// A journal no process holds: one cut short or not committed is undone (what it names removed), one
// committed is done, or undone when a file cannot be replaced.
void FinishJournal(const std::filesystem::path& path, Diagnostics& diagnostics) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return;
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    ::close(descriptor);  // a running process is saving
    return;
  }
  JournalText journal;
  try {
    journal = ParseJournal(ReadFileBytes(path));
  } catch (const IoError&) {
    ::close(descriptor);
    return;
  }
  if (!journal.whole || journal.state != kCommitted) {
    RemoveNames(journal.parts);
    ::unlink(path.c_str());
    if (journal.whole) {
      diagnostics.Note("Сохранение, прерванное в прошлый раз до замены файлов, отменено: " +
                       NamesOf(journal.parts) + " остались прежними");
    }
  } else if (const Finished finished = Finish(journal.parts); finished.done || finished.restored) {
    RemoveNames(journal.parts);
    ::unlink(path.c_str());
    diagnostics.Note(finished.done
                         ? "Сохранение, прерванное в прошлый раз, закончено: " + NamesOf(journal.parts) +
                               " записаны заново"
                         : "Сохранение, прерванное в прошлый раз, закончить не удалось (" + finished.failure +
                               "), и прежние файлы возвращены: " + NamesOf(journal.parts));
  } else {
    diagnostics.Warning("Сохранение, прерванное в прошлый раз, не закончено (" + finished.failure +
                        "): " + NamesOf(journal.parts) + " могут быть разными по времени; журнал «" +
                        DisplayName(path) + "» оставлен, новые и прежние тексты лежат рядом с файлами");
  }
  ::close(descriptor);
}

}  // namespace

void SaveTogether(const std::filesystem::path& journalFolder, const std::vector<FileChange>& changes) {
  // What the changes are: files replaced through the journal, and outputs written as they are.
  std::vector<Part> parts;
  std::vector<const FileChange*> files, direct;
  std::vector<OutputTarget> targets;
  for (const FileChange& change : changes) {
    if (change.writeDirectly) {
      direct.push_back(&change);
      continue;
    }
    OutputTarget target = ResolveOutput(change.path);
    if (target.kind != OutputTarget::Kind::kRegularFile) {
      direct.push_back(&change);
      continue;
    }
    if (target.mode >= 0 && ::access(target.path.c_str(), W_OK) != 0 && errno == EACCES)
      detail::FailToSave(change.path, "нет прав на запись в файл", EACCES);
    const std::string letters = RandomLetters();
    parts.push_back({.target = target.path,
                     .newName = target.path.string() + ".new-" + letters,
                     .oldName = target.mode >= 0 ? target.path.string() + ".old-" + letters : std::string()});
    files.push_back(&change);
    targets.push_back(std::move(target));
  }

  if (parts.empty()) {
    for (const FileChange* change : direct) {
      change->writeDirectly ? change->writeDirectly(change->bytes)
                            : WriteOutputFile(change->path, change->bytes);
    }
    return;
  }
  // Kinds are known once the new files are made; the journal names them all before any is made.
  Journal journal = Journal::Begin(journalFolder, parts);
  try {
    for (size_t i = 0; i < parts.size(); ++i)
      WriteNewText(parts[i], targets[i], files[i]->bytes, files[i]->path);
    for (size_t i = 0; i < parts.size(); ++i) {
      if (!parts[i].oldName.empty()) KeepOldText(parts[i], files[i]->path);
    }
    std::set<std::filesystem::path> folders;
    for (const Part& part : parts) folders.insert(part.target.parent_path());
    for (const std::filesystem::path& folder : folders) FlushFolder(folder);
    for (const FileChange* change : direct) {
      if (Injected(SaveStep::kDirect)) detail::FailToSave(change->path, "ошибка записи", errno);
      change->writeDirectly ? change->writeDirectly(change->bytes)
                            : WriteOutputFile(change->path, change->bytes);
    }
    journal.Commit(parts);
  } catch (const IoError& e) {
    RemoveNames(parts);
    journal.Remove();
    throw IoError(std::string(e.what()) + ". Ни один файл не изменен");
  }
  const Finished finished = Finish(parts);
  if (finished.done || finished.restored) {
    RemoveNames(parts);
    journal.Remove();
  }
  if (!finished.done) {
    throw IoError("Не удалось сохранить файл " + finished.failure +
                  (finished.restored
                       ? ". Ни один файл не изменен"
                       : ". Прежние файлы вернуть тоже не удалось: сохранение закончит следующий "
                         "запуск программы"));
  }
}

void FinishInterruptedSaves(const std::filesystem::path& folder, Diagnostics& diagnostics) {
  std::error_code ec;
  std::vector<std::filesystem::path> journals;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().filename().string().starts_with(kJournalPrefix)) journals.push_back(entry.path());
  }
  for (const std::filesystem::path& journal : journals) FinishJournal(journal, diagnostics);
}

void SetSaveFaultForTesting(std::function<bool(SaveStep)> failStep) {
  Fault() = std::move(failStep);
}

}  // namespace tavrelo
