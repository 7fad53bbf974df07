#include "files/data_folder.h"

#include "engine/global_variables.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace DataFolder {

void SetIdentity() {
  QCoreApplication::setOrganizationName(QStringLiteral("KOVSoftware"));
  QCoreApplication::setApplicationName(QString::fromStdString(Global_Variables::appName));
  QCoreApplication::setApplicationVersion(QStringLiteral("4.1.1"));
}

QString Locate() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

bool Ensure(const QString& folder) { return !folder.isEmpty() && QDir().mkpath(folder); }

} // namespace DataFolder

// No folder is no place for a lock: never the working directory.
DataFolderLock::DataFolderLock(const QString& folder)
    : m_file(folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("Lumarine.lock"))) {
  if (folder.isEmpty())
    return;
  // The lock is held for the whole run, however long: only a holder that is
  // no longer running makes it stale, never its age.
  m_file.setStaleLockTime(0);
  m_heldElsewhere = !m_file.tryLock(0) && m_file.error() == QLockFile::LockFailedError;
}
