#pragma once

#include <QString>

// Settings.txt and Memory.txt in the data folder: read once at start, written
// at quit. The texts themselves are the engine's (SettingsText, MemoryText);
// this is the file handling around them.
namespace StateFiles {

inline const QString kSettings = QStringLiteral("Settings.txt");
inline const QString kMemory = QStringLiteral("Memory.txt");

enum class ReadResult {
  Missing, // no file: the reset values stay
  Applied, // the file's values were taken over
  Damaged, // unreadable or malformed: nothing taken, the file moved to "<name>.bad"
};

ReadResult ReadSettings(const QString& folder);
ReadResult ReadMemory(const QString& folder);

// Writes Settings.txt and then Memory.txt, each atomically and under its own
// guard: a failed write shows its message and the other file is still written.
void SaveAll(const QString& folder);

// The one notice about files that were set aside at start; empty when none was.
QString DamagedNotice(bool settingsDamaged, bool memoryDamaged);

} // namespace StateFiles
