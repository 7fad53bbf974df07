#include "files/data_folder.h"

#include "engine/global_variables.h"
#include "files/saving_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>

namespace DataFolder {
void SetIdentity() {
  QCoreApplication::setOrganizationName(QStringLiteral("KOVSoftware"));
  QCoreApplication::setApplicationName(QString::fromStdString(Global_Variables::appName));
  QCoreApplication::setApplicationVersion(QStringLiteral("4.1.1"));
}

QString Locate() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

bool Ensure(const QString& folder) { return !folder.isEmpty() && QDir().mkpath(folder); }

void RemoveUnfinishedSaves(const QString& folder, const QStringList& fileNames) {
  if (folder.isEmpty())
    return; // no folder is no place: never the working directory
  const QDir entries(folder);
  for (const QString& name : entries.entryList(QDir::Files | QDir::NoSymLinks)) {
    if (std::any_of(fileNames.begin(), fileNames.end(),
                    [&name](const QString& fileName) { return SavingFile::IsSavingNameOf(name, fileName); }))
      QFile::remove(entries.filePath(name));
  }
}

} // namespace DataFolder
