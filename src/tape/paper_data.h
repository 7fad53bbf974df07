#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// One printed event: the keystroke text and the display text.
struct TapeLine {
  QString keystroke;
  QString display;
  friend bool operator==(const TapeLine&, const TapeLine&) = default;
};

// PaperData.txt and the clipboard text of the tape. The file holds one line
// per tape line: keystroke text, TAB, display text, CR LF; UTF-8 without BOM.
namespace PaperData {

inline constexpr const char* kFileName = "PaperData.txt";
inline constexpr const char* kDamagedSuffix = ".bad";

// The file's bytes for a tape. A TAB, CR or LF inside a text is written as a
// blank, so every line reads back as it was written.
QByteArray FileText(const std::vector<TapeLine>& lines);

// The tape in a file's bytes: a line ends at CR LF, LF or CR; the keystroke
// text runs to the first TAB, the display text to the second; the rest of a
// line is dropped. Nothing when the bytes are not text (bad UTF-8, a NUL).
std::optional<std::vector<TapeLine>> ParseFileText(const QByteArray& bytes);

// The tape on the clipboard: keystroke TAB display per line, lines separated
// by a CR and no line end after the last.
QString ClipboardText(const std::vector<TapeLine>& lines);

struct LoadResult {
  std::vector<TapeLine> lines;
  // False when a damaged file could not be moved aside: it is still in place
  // and must not be overwritten.
  bool fileSafeToReplace = true;
};

// Reads the tape saved in a folder. A missing file is an empty tape; a file
// that cannot be read whole is renamed with ".bad" appended and the tape
// starts empty.
LoadResult Load(const QString& folder);

// Writes the tape into a folder atomically: on any failure the old file stays
// whole and the result is false.
bool Save(const QString& folder, const std::vector<TapeLine>& lines);

} // namespace PaperData
