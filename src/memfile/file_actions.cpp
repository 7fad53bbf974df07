#include "memfile/file_actions.h"

#include "engine/calculator_state.h"
#include "engine/memory_file_text.h"
#include "engine/services.h"
#include "files/whole_file.h"
#include "memfile/memory_file_dialogs.h"

#include <QFileInfo>

namespace File_Actions {
namespace {

// The whole text of a file, refused unread beyond the size of any memory
// file, and when it is no file at all (a pipe, a device).
std::optional<std::string> readText(const QString& path) {
  const WholeFile::Contents file = WholeFile::Read(path, static_cast<qint64>(kMaxMemoryFileSize));
  if (file.found == WholeFile::Found::Read)
    return file.bytes.toStdString();
  ShowFileError(kUnreadableFileText);
  return std::nullopt;
}

// A memory file is opened the way a key is pressed: a running program stops first.
void stopRunningProgram() { Calculator::bPrgRun = false; }

bool applyLoaded(const std::optional<std::string>& text) {
  if (!text || !ApplyMemoryFile(*text))
    return false;
  Calculator::EndOfEditing();
  Global_Methods::Services().updateDisplay();
  return true;
}

} // namespace

std::optional<std::string> FileLoad(const Ftypes::FileType& type) {
  const QString path = Dialogs().openFileName(type);
  if (path.isEmpty())
    return std::nullopt;
  return readText(path);
}

bool MemoryLoad() {
  stopRunningProgram();
  return applyLoaded(FileLoad(Ftypes::MemType()));
}

bool MemoryLoad(const QString& path) {
  stopRunningProgram();
  return applyLoaded(readText(path));
}

SaveResult FileSave(const Ftypes::FileType& type, const QString& defaultName, const std::string& text) {
  const QString path = Dialogs().saveFileName(type, defaultName);
  if (path.isEmpty())
    return SaveResult::Cancelled;
  if (WholeFile::Save(path, QByteArrayView(text.data(), static_cast<qsizetype>(text.size()))))
    return SaveResult::Saved;
  ShowFileError("Can't save the '" + QFileInfo(path).fileName().toStdString() + "' file");
  return SaveResult::Failed;
}

} // namespace File_Actions
