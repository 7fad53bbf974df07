#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The one way the program reads and writes its files (Settings.txt,
// Memory.txt, PaperData.txt and memory files): whole, or not at all.
namespace WholeFile {

enum class Found {
  Read,              // the bytes are the whole file
  Missing,           // nothing stands under that name
  FolderUnreachable, // the folder that holds the name cannot be searched (no permission, not a folder)
  LinkUnreachable,   // a link whose target cannot be reached (gone, no permission, a loop)
  NotAFile,          // a folder, a pipe, a device or a socket: never opened, so nothing can hang
  TooLarge,          // more bytes than the reader takes, whatever size the file system reports
  Unreadable,        // a file that could not be opened or read
};

struct Contents {
  Found found = Found::Missing;
  QByteArray bytes;
  QString reason; // the system's words for an unreachable name, for the notice
};

// Reads a regular file, or a link to one, of at most `limit` bytes.
Contents Read(const QString& path, qint64 limit);

// What the user is told about a name that cannot be reached, which is then
// neither read nor saved over in this run; the same words for every name in
// an unreachable folder, so that one notice says it once.
QString UnreachableNotice(const QString& path, const Contents& contents);

// Replaces the file with the bytes, whole: they are written, flushed and
// synced to a new file beside it, which takes the file's place only when
// every step succeeded; then the folder is synced, so that the save lasts
// through a power cut. On any error before the new file takes its place the
// old file stays as it was; on any error at all the result is false. A link
// is kept: the file it leads to is replaced. A save that is killed may leave
// its new file beside the old one under a name of the save's own (SavingFile).
bool Save(const QString& path, QByteArrayView bytes);

} // namespace WholeFile
