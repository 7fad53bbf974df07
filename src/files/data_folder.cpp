#include "files/data_folder.h"

#include "engine/global_variables.h"
#include "files/saving_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>

namespace DataFolder {
namespace {

struct NamedFolder {
  const char* variable;
  const char* subject; // how the notice names the folder the variable gives; its name for %1
};

// The variables Qt makes the application-data folder from, the one it takes first first.
constexpr NamedFolder kNamedFolders[] = {
    {"XDG_DATA_HOME", "The name of the folder in XDG_DATA_HOME, '%1',"},
    {"HOME", "The home folder's name '%1'"},
};

} // namespace

void SetIdentity() {
  QCoreApplication::setOrganizationName(QStringLiteral("KOVSoftware"));
  QCoreApplication::setApplicationName(QString::fromStdString(Global_Variables::appName));
  QCoreApplication::setApplicationVersion(QStringLiteral("4.1.1"));
}

QString Locate() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

QString UnusableNameNotice(const QString& folder) {
  for (const NamedFolder& source : kNamedFolders) {
    const QByteArray bytes = qgetenv(source.variable);
    const QString name = QFile::decodeName(bytes);
    // Bytes that are no text became U+FFFD, so the folder made from the name is another one.
    if (bytes.isEmpty() || QFile::encodeName(name) == bytes || !folder.startsWith(QDir::cleanPath(name)))
      continue;
    return QString::fromLatin1(source.subject).arg(QDir::toNativeSeparators(name)) +
           QStringLiteral(" is not valid text, so the calculator cannot use the data folder inside it: it keeps its "
                          "settings, memory and tape in '%1' instead.")
               .arg(QDir::toNativeSeparators(folder));
  }
  return {};
}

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
