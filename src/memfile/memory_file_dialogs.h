#pragma once

#include "memfile/ftypes.h"

#include <QString>

// The modal windows of the memory files, behind one seam so that tests can
// answer them: the open and save dialogs filtered by a file type, and the
// plain message box. Error boxes go through the engine's pending error.
class MemoryFileDialogs {
public:
  virtual ~MemoryFileDialogs() = default;
  // The file chosen to open, or an empty text when the user cancelled.
  virtual QString openFileName(const Ftypes::FileType& type) = 0;
  // The file chosen to write, proposing a name; an empty text when cancelled.
  virtual QString saveFileName(const Ftypes::FileType& type, const QString& proposedName) = 0;
  virtual void showMessage(const QString& text) = 0;
};

namespace File_Actions {
// The installed dialogs; the platform's own until a test installs others.
MemoryFileDialogs& Dialogs();
// Installs dialogs (null restores the platform's); the caller keeps ownership.
void InstallDialogs(MemoryFileDialogs* dialogs);
// The dialogs' filter text for a file type: "Memory (*.lyn)".
QString DialogFilter(const Ftypes::FileType& type);
} // namespace File_Actions
