#include "files/kept_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace KeptFile {
namespace {

QString KeptName(const QString& path, int number) {
  const QString bad = path + QStringLiteral(".bad");
  return number == 0 ? bad : bad + u'.' + QString::number(number);
}

// Anything under the name, a link to nothing included.
bool NameTaken(const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); }

// Gives the name itself, a link included (even one to nothing), another
// name, never replacing a name that exists.
bool Rename(const QString& path, const QString& kept) {
  const QByteArray from = QFile::encodeName(path);
  const QByteArray to = QFile::encodeName(kept);
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS)
    return false;
#endif
  // Where the system cannot rename without replacing: a second name, then the first goes.
  if (::link(from.constData(), to.constData()) != 0)
    return false;
  ::unlink(from.constData());
  return true;
}

// QFile never replaces an existing file when it copies. Only a regular file
// is copied: copying a pipe would wait for a writer, and a device like
// /dev/zero would never end.
bool Keep(const QString& path, const QString& kept, Mode mode) {
  const bool regular = QFileInfo(path).isFile();
  if (mode == Mode::Copy)
    return regular && QFile::copy(path, kept);
  if (Rename(path, kept))
    return true;
  // A file that cannot be renamed may still be copied; it must not stay in place.
  if (!regular || !QFile::copy(path, kept))
    return false;
  if (QFile::remove(path))
    return true;
  QFile::remove(kept);
  return false;
}

} // namespace

std::optional<Identity> IdentityOf(const QString& path) {
  struct stat entry {};
  if (::lstat(QFile::encodeName(path).constData(), &entry) != 0)
    return std::nullopt;
  return Identity::Of(entry);
}

QString SetAside(const QString& path, Mode mode) {
  for (int number = 0; number < kMostKeptFiles; ++number) {
    const QString kept = KeptName(path, number);
    if (NameTaken(kept))
      continue;
    if (Keep(path, kept, mode))
      return QFileInfo(kept).fileName();
    if (!QFileInfo::exists(kept))
      return {}; // the file itself cannot be kept: another name will not help
  }
  return {};
}

MovedAside MoveAsideIfStill(const QString& path, const Identity& inspected) {
  for (int number = 0; number < kMostKeptFiles; ++number) {
    const QString kept = KeptName(path, number);
    if (NameTaken(kept))
      continue;
    if (!Rename(path, kept)) {
      if (errno == ENOENT)
        return {{}, true}; // another process moved it first
      if (NameTaken(kept))
        continue; // another process took this kept name first
      return {};
    }
    // No system call renames only a given entry, so the move is checked once done.
    const QString keptAs = QFileInfo(kept).fileName();
    if (IdentityOf(kept) == inspected)
      return {keptAs, false};
    PutBack(path, keptAs);
    return {{}, true};
  }
  return {};
}

bool PutBack(const QString& path, const QString& keptAs) {
  return Rename(QFileInfo(path).dir().filePath(keptAs), path);
}

} // namespace KeptFile
