#include "base/SaveTogether.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <set>
#include <utility>

#include "base/Errors.h"
#include "base/FileReplace.h"
#include "base/TemporaryFiles.h"
#include "base/TextFile.h"

namespace tavrelo {
namespace {

// A journal is written as "saving-XXXXXX" and renamed to "unfinished-save-XXXXXX" once whole and locked:
// a start never sees a journal under its own name that its process has not locked yet.
constexpr std::string_view kJournalPrefix = "unfinished-save-";
constexpr std::string_view kUnreadyJournalPrefix = "saving-";
constexpr std::string_view kJournalHead = "tavrelo unfinished save\n";
constexpr std::string_view kJournalEnd = "end\n";
// The state line that follows the head: "P" while the save is prepared, "C" once it is committed, "U" once
// it is being undone; then one letter for each file, which says how it takes the old one's place: "R"
// renamed, "T" written through.
constexpr char kPrepared = 'P', kCommitted = 'C', kUndoing = 'U', kRenamed = 'R', kWrittenThrough = 'T';

std::function<bool(SaveStep)>& Fault() {
  static std::function<bool(SaveStep)> fault;
  return fault;
}

bool Injected(SaveStep step) {
  if (!Fault() || !Fault()(step)) return false;
  errno = step == SaveStep::kWrite ? ENOSPC : EIO;
  return true;
}

std::optional<struct stat> Status(const std::filesystem::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
  return status;
}

bool Exists(const std::filesystem::path& path) {
  return Status(path).has_value();
}

std::optional<std::string> Bytes(const std::filesystem::path& path) {
  try {
    return ReadFileBytes(path);
  } catch (const IoError&) {
    return std::nullopt;
  }
}

void FlushFolder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);  // a folder that cannot be forced to disk still holds the names for this machine
  ::close(descriptor);
}

// One file of a save, as the journal names it: every path absolute, so that a start in another working
// folder finds the same files.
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

int WriteOver(const std::filesystem::path& file, std::string_view bytes) {
  if (Injected(SaveStep::kWrite)) return errno;
  return detail::WriteOver(file, bytes, Durability::kFlushed);
}

// Puts the new text of "part" in its place; 0 or the error number. Its new name goes once it has, so that
// one still there is one still to do.
int Replace(const Part& part) {
  if (Injected(SaveStep::kReplace)) return errno;
  if (part.kind == kRenamed) return ::rename(part.newName.c_str(), part.target.c_str()) == 0 ? 0 : errno;
  const std::optional<std::string> bytes = Bytes(part.newName);
  if (!bytes) return EIO;
  const int error = WriteOver(part.target, *bytes);
  if (error == 0) ::unlink(part.newName.c_str());
  return error;
}

// Puts the old text of "part" back wherever its new one took its place; true when the part holds its old
// text now. Done again, after a kill, it does no harm.
bool Restore(const Part& part) {
  if (part.kind == kRenamed) {
    if (Exists(part.newName)) return true;  // never replaced
    if (part.oldName.empty()) {
      if (Injected(SaveStep::kRestore)) return false;
      return ::unlink(part.target.c_str()) == 0 || errno == ENOENT;
    }
    if (!Exists(part.oldName)) return true;  // put back already
    if (Injected(SaveStep::kRestore)) return false;
    return ::rename(part.oldName.c_str(), part.target.c_str()) == 0;
  }
  const std::optional<std::string> old = Bytes(part.oldName);
  if (!old) return !Exists(part.oldName);      // gone only once the save was over
  if (Bytes(part.target) == old) return true;  // never written over, or put back already
  if (Injected(SaveStep::kRestore)) return false;
  return WriteOver(part.target, *old) == 0;
}

bool RestoreAll(const std::vector<Part>& parts) {
  bool restored = true;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) restored &= Restore(*it);
  return restored;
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

// The journal of a save, held locked by the process that writes it, so that no other finishes it meanwhile.
class Journal {
 public:
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;
  Journal(Journal&& other) noexcept
      : descriptor_(std::exchange(other.descriptor_, -1)), path_(std::move(other.path_)) {}
  ~Journal() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }

  // A new journal of "parts", forced to disk under its name: throws IoError when it cannot be written.
  static Journal Begin(const std::filesystem::path& folder, const std::vector<Part>& parts) {
    Journal journal;
    const std::string letters = RandomLetters();
    const std::filesystem::path unready = folder / (std::string(kUnreadyJournalPrefix) + letters);
    journal.descriptor_ = Injected(SaveStep::kJournal)
                              ? -1
                              : ::open(unready.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (journal.descriptor_ < 0) Fail(unready, errno);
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
    journal.path_ = folder / (std::string(kJournalPrefix) + letters);
    int error = WriteBytes(journal.descriptor_, text);
    if (error == 0 && (Injected(SaveStep::kFlush) || ::fsync(journal.descriptor_) != 0)) error = errno;
    if (error == 0 && ::rename(unready.c_str(), journal.path_.c_str()) != 0) error = errno;
    if (error != 0) {
      ::unlink(unready.c_str());
      Fail(unready, error);
    }
    FlushFolder(folder);
    return journal;
  }

  // The save in "state", with each part's way into its place. Throws IoError when it cannot be recorded.
  void Mark(char state, const std::vector<Part>& parts) {
    std::string line(1, state);
    for (const Part& part : parts) line += part.kind;
    if (Injected(SaveStep::kMark) ||
        ::pwrite(descriptor_, line.data(), line.size(), static_cast<off_t>(kJournalHead.size())) !=
            static_cast<ssize_t>(line.size()) ||
        ::fdatasync(descriptor_) != 0) {
      throw IoError("Не удалось сохранить: нельзя записать журнал «" + DisplayName(path_) +
                    "»: " + ErrorCause(errno));
    }
  }

  // The journal a start found and locked, to be finished as its save would have.
  static Journal Adopt(int descriptor, std::filesystem::path path) {
    Journal journal;
    journal.descriptor_ = descriptor;
    journal.path_ = std::move(path);
    return journal;
  }

  void Remove() {
    if (Injected(SaveStep::kTidy)) return;
    ::unlink(path_.c_str());
  }

 private:
  Journal() = default;

  [[noreturn]] static void Fail(const std::filesystem::path& path, int error) {
    throw IoError("Не удалось начать сохранение: нельзя записать журнал «" + DisplayName(path) +
                  "»: " + ErrorCause(error) + ". Ни один файл не изменен");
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
  bool keepsOwner = true;
  int error = detail::TakeModeAndOwner(descriptor, target, keepsOwner);
  if (!keepsOwner || target.names > 1) part.kind = kWrittenThrough;
  if (error == 0) error = WriteBytes(descriptor, bytes);
  if (error == 0 && (Injected(SaveStep::kFlush) || ::fsync(descriptor) != 0)) error = errno;
  if (::close(descriptor) != 0 && error == 0) error = errno;
  if (error != 0) detail::FailToSave(shown, "ошибка записи", error);
}

// The old text kept as "NAME.old-XXXXXX": a second name of the file where it is renamed over (which the
// rename leaves holding the old text), else a copy, with the file's mode, owner and group, so that putting
// it back by a rename keeps them.
void KeepOldText(const Part& part, const OutputTarget& target, const std::filesystem::path& shown) {
  if (Injected(SaveStep::kKeepOld)) detail::FailToSave(shown, "нельзя сохранить прежнее содержимое", errno);
  if (part.kind == kRenamed && ::link(part.target.c_str(), part.oldName.c_str()) == 0) return;
  const int descriptor = ::open(part.oldName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (descriptor < 0) detail::FailToSave(shown, "нельзя сохранить прежнее содержимое", errno);
  bool keepsOwner = true;
  int error = detail::TakeModeAndOwner(descriptor, target, keepsOwner);
  const std::optional<std::string> old = Bytes(part.target);
  if (error == 0) error = old ? WriteBytes(descriptor, *old) : EIO;
  if (error == 0 && ::fsync(descriptor) != 0) error = errno;
  if (::close(descriptor) != 0 && error == 0) error = errno;
  if (error != 0) detail::FailToSave(shown, "нельзя сохранить прежнее содержимое", error);
}

// Each part's new text in its place, in order; on a failure the journal says so and the old texts go back.
struct Finished {
  bool done = true;
  bool restored = true;
  std::string failure;  // the failing file and why
};
Finished Finish(Journal& journal, const std::vector<Part>& parts) {
  for (const Part& part : parts) {
    if (!Exists(part.newName)) continue;  // in its place before a kill
    const int error = Replace(part);
    if (error == 0) continue;
    Finished finished{
        .done = false,
        .failure = "«" + DisplayName(part.target) + "»: нельзя заменить файл: " + ErrorCause(error)};
    try {
      journal.Mark(kUndoing, parts);
    } catch (const IoError&) {
      // Put back all the same; a kill now would finish the save instead, which leaves one side too.
    }
    finished.restored = RestoreAll(parts);
    return finished;
  }
  return {};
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

// Whether a file to be replaced is still the old one the save kept: the user may have changed it since the
// save was cut short, and a late new text must not go over that. A file written through may be half
// written by the save itself, and is taken as it is.
bool StillAsLeft(const Part& part) {
  if (!Exists(part.newName) || part.kind == kWrittenThrough) return true;
  const std::optional<struct stat> target = Status(part.target);
  if (part.oldName.empty()) return !target;
  const std::optional<struct stat> old = Status(part.oldName);
  if (!target || !old) return false;
  if (target->st_dev == old->st_dev && target->st_ino == old->st_ino) return true;
  return Bytes(part.target) == Bytes(part.oldName);  // kept as a copy
}

// A journal no process holds: one cut short or only prepared is undone (what it names removed), one
// committed is done, or undone when a file cannot be replaced, one being undone is undone.
void FinishJournal(const std::filesystem::path& path, Diagnostics& diagnostics) {
  const int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (descriptor < 0) return;
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    ::close(descriptor);  // a running process is saving
    return;
  }
  const std::optional<std::string> text = Bytes(path);
  const JournalText journal = ParseJournal(text.value_or(std::string()));
  const std::string names = NamesOf(journal.parts);
  auto tidy = [&] {
    RemoveNames(journal.parts);
    ::unlink(path.c_str());
  };
  if (!text) {
    // Cannot be read: left for the user, who is told where it is.
    diagnostics.Warning("Журнал прерванного сохранения «" + DisplayName(path) + "» не читается");
  } else if (!journal.whole || journal.state == kPrepared) {
    tidy();
    if (journal.whole) {
      diagnostics.Note("Сохранение, прерванное в прошлый раз до замены файлов, отменено: " + names +
                       " остались прежними");
    }
  } else if (journal.state == kCommitted &&
             !std::all_of(journal.parts.begin(), journal.parts.end(), StillAsLeft)) {
    diagnostics.Warning("Сохранение, прерванное в прошлый раз, не закончено: " + names +
                        " изменены после него. Новые и прежние тексты лежат рядом с файлами (.new-, .old-); "
                        "журнал «" +
                        DisplayName(path) + "»");
  } else {
    // The journal as a running save holds it, so that Finish can mark it as the save does.
    Journal held = Journal::Adopt(descriptor, path);
    const Finished finished =
        journal.state == kCommitted
            ? Finish(held, journal.parts)
            : Finished{.done = false, .restored = RestoreAll(journal.parts), .failure = {}};
    if (finished.done || finished.restored) {
      tidy();
      diagnostics.Note(
          finished.done ? "Сохранение, прерванное в прошлый раз, закончено: " + names + " записаны заново"
                        : "Сохранение, прерванное в прошлый раз, отменено: " + names + " остались прежними");
    } else {
      diagnostics.Warning("Сохранение, прерванное в прошлый раз, не удалось ни закончить, ни отменить" +
                          (finished.failure.empty() ? std::string() : " (" + finished.failure + ")") + ": " +
                          names + "; новые и прежние тексты лежат рядом с файлами (.new-, .old-)");
    }
    return;  // "held" closes the descriptor
  }
  ::close(descriptor);
}

void WriteDirectly(const FileChange& change) {
  if (Injected(SaveStep::kDirect)) detail::FailToSave(change.path, "ошибка записи", errno);
  change.writeDirectly ? change.writeDirectly(change.bytes) : WriteOutputFile(change.path, change.bytes);
}

}  // namespace

void SaveTogether(const std::filesystem::path& journalFolder, const std::vector<FileChange>& changes) {
  // What the changes are: files replaced through the journal, and outputs written as they are.
  std::vector<Part> parts;
  std::vector<const FileChange*> files, direct;
  std::vector<OutputTarget> targets;
  for (const FileChange& change : changes) {
    OutputTarget target;
    if (!change.writeDirectly) target = ResolveOutput(change.path);
    if (change.writeDirectly || target.kind != OutputTarget::Kind::kRegularFile) {
      direct.push_back(&change);
      continue;
    }
    if (target.mode >= 0 && ::access(target.path.c_str(), W_OK) != 0 && errno == EACCES)
      detail::FailToSave(change.path, "нет прав на запись в файл", EACCES);
    const std::string file = std::filesystem::absolute(target.path).string(), letters = RandomLetters();
    parts.push_back({.target = file,
                     .newName = file + ".new-" + letters,
                     .oldName = target.mode >= 0 ? file + ".old-" + letters : std::string(),
                     .kind = kRenamed});
    files.push_back(&change);
    targets.push_back(std::move(target));
  }
  if (parts.empty()) {
    for (const FileChange* change : direct) WriteDirectly(*change);
    return;
  }

  // The journal names every file before any is made; the ways into place are known once they are.
  Journal journal = Journal::Begin(journalFolder, parts);
  try {
    for (size_t i = 0; i < parts.size(); ++i)
      WriteNewText(parts[i], targets[i], files[i]->bytes, files[i]->path);
    for (size_t i = 0; i < parts.size(); ++i) {
      if (!parts[i].oldName.empty()) KeepOldText(parts[i], targets[i], files[i]->path);
    }
    std::set<std::filesystem::path> folders;
    for (const Part& part : parts) folders.insert(part.target.parent_path());
    for (const std::filesystem::path& folder : folders) FlushFolder(folder);
    for (const FileChange* change : direct) WriteDirectly(*change);
    journal.Mark(kCommitted, parts);
  } catch (const IoError& e) {
    RemoveNames(parts);
    journal.Remove();
    throw IoError(std::string(e.what()) + ". Ни один файл не изменен");
  }
  const Finished finished = Finish(journal, parts);
  if (finished.done || finished.restored) {
    RemoveNames(parts);
    journal.Remove();
  }
  if (!finished.done) {
    throw IoError("Не удалось сохранить файл " + finished.failure +
                  (finished.restored
                       ? ". Ни один файл не изменен"
                       : ". Прежние файлы вернуть тоже не удалось: сохранение отменит следующий "
                         "запуск программы"));
  }
}

void FinishInterruptedSaves(const std::filesystem::path& folder, Diagnostics& diagnostics) {
  std::error_code ec;
  std::vector<std::filesystem::path> journals;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(kJournalPrefix)) {
      journals.push_back(entry.path());
    } else if (name.starts_with(kUnreadyJournalPrefix)) {
      // Cut short before it named anything made: nothing to finish. One a running process still writes
      // is locked; taken from under it, its rename fails and that save changes nothing.
      const int descriptor = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
      if (descriptor >= 0 && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0) ::unlink(entry.path().c_str());
      if (descriptor >= 0) ::close(descriptor);
    }
  }
  for (const std::filesystem::path& journal : journals) FinishJournal(journal, diagnostics);
}

void SetSaveFaultForTesting(std::function<bool(SaveStep)> failStep) {
  Fault() = std::move(failStep);
}

}  // namespace tavrelo
