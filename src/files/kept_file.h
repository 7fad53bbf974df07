#pragma once

#include <QString>

#include <optional>
#include <sys/stat.h>

// A file the program could not take whole is kept beside itself under the
// first free name "<name>.bad", "<name>.bad.1", "<name>.bad.2", ...: a file
// kept earlier is never replaced. Settings.txt, Memory.txt and PaperData.txt
// share these names.
namespace KeptFile {

// Far more kept files than anyone lets pile up; the search for a free name ends here.
inline constexpr int kMostKeptFiles = 10000;

enum class Mode {
  Move, // the file goes out of the way, so that the next save cannot destroy it
  Copy, // the file stays where it is and a copy is kept
};

// The file name (without its folder) the file was kept under, or an empty
// text when it could not be kept.
QString SetAside(const QString& path, Mode mode);

// Which entry of a file system a name stood for when it was looked at (its lstat).
struct Identity {
  dev_t device = 0;
  ino_t inode = 0;
  static Identity Of(const struct stat& entry) { return {entry.st_dev, entry.st_ino}; }
  bool operator==(const Identity&) const = default;
};

// The entry the name stands for now; nothing when no entry has the name.
std::optional<Identity> IdentityOf(const QString& path);

struct MovedAside {
  QString keptAs;       // the name it was kept under; empty when it was not moved
  bool changed = false; // the entry had lost the name meanwhile: what has it now stays
};

// Moves aside, as SetAside does, only the entry that was looked at: an entry
// another process put under the name since then is left there, or put back
// when the move caught it (unless yet another has taken the name by then).
// Nothing is copied.
MovedAside MoveAsideIfStill(const QString& path, const Identity& inspected);

// Gives a kept entry its name back, unless another entry has taken the name.
bool PutBack(const QString& path, const QString& keptAs);

// What the start-up notice says of a file that could not be kept: the run
// leaves it as it is.
inline constexpr char16_t kNotKeptSentence[] = u" It could not be kept aside, so it is not written over in this run.";

} // namespace KeptFile
