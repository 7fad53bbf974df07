#include "files/kept_file.h"

#include <QFile>
#include <QFileInfo>

namespace KeptFile {
namespace {

QString KeptName(const QString& path, int number) {
  const QString bad = path + QStringLiteral(".bad");
  return number == 0 ? bad : bad + u'.' + QString::number(number);
}

// QFile never replaces an existing file when it renames or copies. Only a
// regular file is copied: copying a pipe would wait for a writer, and a
// device like /dev/zero would never end.
bool Keep(const QString& path, const QString& kept, Mode mode) {
  const bool regular = QFileInfo(path).isFile();
  if (mode == Mode::Copy)
    return regular && QFile::copy(path, kept);
  if (QFile::rename(path, kept))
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

QString SetAside(const QString& path, Mode mode) {
  for (int number = 0; number < kMostKeptFiles; ++number) {
    const QString kept = KeptName(path, number);
    if (QFileInfo::exists(kept) || QFileInfo(kept).isSymLink())
      continue;
    if (Keep(path, kept, mode))
      return QFileInfo(kept).fileName();
    if (!QFileInfo::exists(kept))
      return {}; // the file itself cannot be kept: another name will not help
  }
  return {};
}

} // namespace KeptFile
