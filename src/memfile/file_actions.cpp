#include "memfile/file_actions.h"

#include "engine/calculator_state.h"
#include "engine/memory_file_text.h"
#include "engine/services.h"
#include "memfile/memory_file_dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace File_Actions {
namespace {

// The whole text of a file, refused unread beyond the size of any memory file.
std::optional<std::string> readText(const QString& path) {
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) {
    const QByteArray bytes = file.read(static_cast<qint64>(kMaxMemoryFileSize) + 1);
    if (file.error() == QFileDevice::NoError && static_cast<std::size_t>(bytes.size()) <= kMaxMemoryFileSize)
      return bytes.toStdString();
  }
  ShowFileError(kUnreadableFileText);
  return std::nullopt;
}

bool writeText(const QString& path, const std::string& text) {
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) &&
         file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) && file.commit();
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
  if (writeText(path, text))
    return SaveResult::Saved;
  ShowFileError("Can't save the '" + QFileInfo(path).fileName().toStdString() + "' file");
  return SaveResult::Failed;
}

} // namespace File_Actions
