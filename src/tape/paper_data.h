#pragma once

#include "tape/tape_lines.h"

#include <QByteArray>
#include <QString>

// PaperData.txt and the clipboard text of the tape. The file holds one line
// per tape line: keystroke text, TAB, display text, CR LF; UTF-8 without BOM.
namespace PaperData {

inline constexpr const char* kFileName = "PaperData.txt";

struct ParsedTape {
  TapeLines lines;
  bool damagedBytes = false; // bytes that are not UTF-8 text, or NULs, each read as U+FFFD
};

// The tape in a file's bytes: a leading byte-order mark is skipped; a line
// ends at CR LF, LF or CR, and a line end after the last line adds no line;
// the keystroke text runs to the first TAB, the display text to the second;
// the rest of a line is dropped. Every line is read, whatever its bytes.
ParsedTape ParseFileText(const QByteArray& bytes);

struct LoadResult {
  TapeLines lines;
  bool damagedBytes = false; // the tape was read, with U+FFFD for bytes that are no text
  bool unreadable = false;   // the file could not be read at all: the tape starts empty
  QString keptAs;            // the name the file was kept under, when it was
  QString unreachable;       // what the user is told about a name that cannot be reached
  // False when a file that needed keeping could not be kept, or the name
  // cannot be reached: it must not be written over in this run.
  bool fileSafeToReplace = true;
};

// Reads the tape saved in a folder. A missing file is an empty tape. A file
// with damaged bytes is read and also copied aside as it was; one that cannot
// be read (a folder, a pipe or a device in its place, too large, no
// permission) is moved aside. Both under the first free kept name (KeptFile).
LoadResult Load(const QString& folder);

// What the user is told about a load once: empty when the file was read as it was.
QString Notice(const LoadResult& loaded);

// Writes the tape into a folder whole: on any failure the old file stays
// whole and the result is false.
bool Save(const QString& folder, const TapeLines& lines);

} // namespace PaperData
