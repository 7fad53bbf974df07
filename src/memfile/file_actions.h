#pragma once

#include "memfile/ftypes.h"

#include <QString>

#include <optional>
#include <string>

// Moving memory files between the calculator and the disk. Every dialog and
// message goes through File_Actions::Dialogs() and the engine's error box.
namespace File_Actions {

inline constexpr const char* kMemoryFileName = "Memory.lyn";

// File > Open... and the memory panel's "Load File...": stops a running
// program, asks for a memory file and loads it, all or nothing. After a load
// it ends number entry and has the face redraw the display and the memory
// panel. True when the memory was replaced; a cancelled dialog is silent.
bool MemoryLoad();
// The same for a file already chosen.
bool MemoryLoad(const QString& path);

// Asks for a file of this type and reads its text; nothing when the user
// cancelled or the file could not be read (the error is then shown).
std::optional<std::string> FileLoad(const Ftypes::FileType& type);

enum class SaveResult { Saved, Cancelled, Failed };
// Asks for a file name, proposing defaultName, and replaces that file with
// the text at once and whole. A cancel is silent; a failed write shows
// "File Error" and leaves any old file as it was.
SaveResult FileSave(const Ftypes::FileType& type, const QString& defaultName, const std::string& text);

} // namespace File_Actions
