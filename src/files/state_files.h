#pragma once

#include <QString>
#include <QStringList>

// Settings.txt and Memory.txt in the data folder: read once at start, written
// at quit. The texts themselves are the engine's (SettingsText, MemoryText);
// this is the file handling around them.
namespace StateFiles {

inline const QString kSettings = QStringLiteral("Settings.txt");
inline const QString kMemory = QStringLiteral("Memory.txt");

enum class ReadResult {
  Missing,     // no file: the reset values stay
  Applied,     // the file's values were taken over, all or all but the dropped members
  Damaged,     // not a file, unreadable, too large or no JSON object: nothing taken, moved aside
  Unreachable, // a link to nothing, or a folder that cannot be searched: nothing taken
};

struct ReadReport {
  ReadResult result = ReadResult::Missing;
  QStringList dropped; // members whose wrong type or value left the reset value in place
  QString keptAs;      // the file's name beside the data folder's files when it was set aside
  QString unreachable; // what the user is told about a name that cannot be reached
};

// Reads a file over the reset values. A file with dropped members is copied
// aside and one that cannot be read at all (a folder, a pipe, a device, too
// large) is moved aside, both under the first free kept name (KeptFile). A
// file that needed keeping but could not be kept, and a name that cannot be
// reached, are left as they are for the rest of the run: SaveAll skips them.
ReadReport ReadSettings(const QString& folder);
ReadReport ReadMemory(const QString& folder);

// Writes Settings.txt and then Memory.txt, each whole and under its own
// guard: a failed write shows its message, leaves the old file whole, and the
// other file is still written.
void SaveAll(const QString& folder);

// The one notice at start about the data folder and its files: what the start
// says of the folder itself, what could not be read, what was dropped and
// where each file was kept, then what the lock file and the tape say of
// themselves; empty when all was well.
QString StartNotice(const QString& folder, const ReadReport& settings, const ReadReport& memory,
                    const QStringList& others);

} // namespace StateFiles
