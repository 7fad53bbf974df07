#include "files/file_keeper.h"

#include "files/whole_file.h"

#include <QSet>

namespace FileKeeper {
namespace {

// The files of this run that the start could neither take whole and keep
// aside, nor reach: nothing may write over them until the program ends.
QSet<QString>& leftAlone() {
  static QSet<QString> paths;
  return paths;
}

} // namespace

Reading Read(const QString& path, qint64 limit) {
  WholeFile::Contents file = WholeFile::Read(path, limit);
  switch (file.found) {
  case WholeFile::Found::Missing:
    return {};
  case WholeFile::Found::Read:
    return {Found::Read, std::move(file.bytes), {}, {}};
  case WholeFile::Found::FolderUnreachable:
  case WholeFile::Found::LinkUnreachable:
    leftAlone().insert(path);
    return {Found::Unreachable, {}, {}, WholeFile::UnreachableNotice(path, file)};
  case WholeFile::Found::NotAFile:
  case WholeFile::Found::TooLarge:
  case WholeFile::Found::Unreadable:
    break;
  }
  return {Found::Unreadable, {}, KeepAside(path, KeptFile::Mode::Move), {}};
}

QString KeepAside(const QString& path, KeptFile::Mode mode) {
  const QString keptAs = KeptFile::SetAside(path, mode);
  if (keptAs.isEmpty())
    leftAlone().insert(path);
  return keptAs;
}

Saved Save(const QString& path, QByteArrayView bytes) {
  if (leftAlone().contains(path))
    return Saved::LeftAlone;
  return WholeFile::Save(path, bytes) ? Saved::Whole : Saved::Failed;
}

} // namespace FileKeeper
