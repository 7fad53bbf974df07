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
