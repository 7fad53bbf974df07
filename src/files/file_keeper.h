#pragma once

#include "files/kept_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The files of the data folder that the program reads at start and writes at
// quit (Settings.txt, Memory.txt, PaperData.txt) are never lost: one that
// cannot be taken whole is kept aside before anything can write over it, and
// one that could not be kept aside, or cannot be reached at all, is left as
// it is for the rest of the run. The start tells the user of either once.
namespace FileKeeper {

enum class Found {
  Missing,     // nothing stands under that name
  Read,        // the bytes are the whole file
  Unreadable,  // a folder, a pipe or a device in its place, too large, or no permission: moved aside
  Unreachable, // a link to nothing, or a folder that cannot be searched: left alone
};

struct Reading {
  Found found = Found::Missing;
  QByteArray bytes; // the whole file, when read
  QString keptAs;   // the name an unreadable file was moved to; empty when it could not be moved
  QString notice;   // what the user is told about a name that cannot be reached
};

// Reads a regular file, or a link to one, of at most `limit` bytes, without
// waiting on a pipe or a device; what cannot be read is moved aside at once.
Reading Read(const QString& path, qint64 limit);

// Keeps a file that was read but not taken whole: a copy when the reader took
// some of it, the file itself when it took nothing. The name it was kept
// under, or an empty text when it could not be kept: the run then leaves the
// file alone.
QString KeepAside(const QString& path, KeptFile::Mode mode);

enum class Saved {
  Whole,     // the new bytes took the file's place
  Failed,    // the old file stays as it was; the user is to be told
  LeftAlone, // the start could not keep the file aside or reach it, and said so: nothing written
};

// Writes the file whole through the save road, unless the run leaves it alone.
Saved Save(const QString& path, QByteArrayView bytes);

} // namespace FileKeeper
