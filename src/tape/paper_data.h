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
  bool cutShort = false;     // the lines beyond the largest tape were left out
};

// The tape in a file's bytes: leading byte-order marks are skipped; a line
// ends at CR LF, LF or CR, and a line end after the last line adds no line;
// the keystroke text runs to the first TAB, the display text to the second;
// the rest of a line is dropped. Every line is read, whatever its bytes, up
// to the largest tape: a file the program saved is never larger, but one
// written elsewhere may grow past it as its lines take the kept form.
ParsedTape ParseFileText(const QByteArray& bytes, qsizetype largest = TapeLines::kLargest);

struct LoadResult {
  TapeLines lines;
  bool damagedBytes = false; // the tape was read, with U+FFFD for bytes that are no text
  bool unreadable = false;   // the file could not be read at all: the tape starts empty
  bool cutShort = false;     // the tape holds the file's first lines, as many as it keeps
  QString keptAs;            // the name the file was kept under, when it was
  QString unreachable;       // what the user is told about a name that cannot be reached
};

// Reads the tape saved in a folder, of at most `largest` bytes. A missing
// file is an empty tape. A file with damaged bytes or more lines than the
// tape keeps is read and also copied aside as it was; one that cannot be read
// (a folder, a pipe or a device in its place, too large, no permission) is
// moved aside. Both under the first free kept name (KeptFile); one that could
// not be kept, or cannot be reached, is not written over in this run
// (FileKeeper).
LoadResult Load(const QString& folder, qsizetype largest = TapeLines::kLargest);

// What the user is told about a load once: empty when the file was read as it was.
QString Notice(const LoadResult& loaded);

// Writes the tape into a folder whole: on any failure the old file stays
// whole and the result is false. A file the load left alone is not written.
bool Save(const QString& folder, const TapeLines& lines);

} // namespace PaperData
