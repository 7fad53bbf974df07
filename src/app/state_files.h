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
  Missing, // no file: the reset values stay
  Applied, // the file's values were taken over, all or all but the dropped members
  Damaged, // unreadable or not one JSON object: nothing taken, the file moved aside
};

struct ReadReport {
  ReadResult result = ReadResult::Missing;
  QStringList dropped; // members whose wrong type or value left the reset value in place
  QString keptAs;      // the file's name beside the data folder's files when it was set aside
};

// Reads a file over the reset values. A file with dropped members is copied
// aside and one that cannot be read at all is moved aside, both under the
// first free kept name (KeptFile).
ReadReport ReadSettings(const QString& folder);
ReadReport ReadMemory(const QString& folder);

// Writes Settings.txt and then Memory.txt, each atomically and under its own
// guard: a failed write shows its message and the other file is still written.
void SaveAll(const QString& folder);

// The one notice at start about the state files and the tape: what could not
// be read, what was dropped and where each file was kept; empty when all was well.
QString StartNotice(const ReadReport& settings, const ReadReport& memory, const QString& tapeNotice);

} // namespace StateFiles
