#include "app/media_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace MediaLoader {
namespace {

QString& folderOverride() {
  static QString folder;
  return folder;
}

} // namespace

void SetFolder(const QString& folder) { folderOverride() = folder; }

std::unique_ptr<MediaBackEnd> Create() {
  const QString folder = folderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : folderOverride();
  // Kept loaded for the rest of the run: its back ends and their Qt objects live on.
  QLibrary module(QDir(folder).filePath(QStringLiteral("lumarine_media")));
  const auto create = reinterpret_cast<CreateMediaBackEnd>(module.resolve(kCreateMediaBackEnd));
  return std::unique_ptr<MediaBackEnd>(create ? create() : nullptr);
}

} // namespace MediaLoader
