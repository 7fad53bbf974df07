#include "face/resources.h"

#include <QCoreApplication>
#include <QDir>

#include <array>
#include <optional>

namespace Resources {
namespace {

constexpr std::size_t kCount = std::size(ResourceNames::kPictures);

// One slot per picture; null until a read succeeds.
std::array<Picture, kCount>& cache() {
  static std::array<Picture, kCount> pictures;
  return pictures;
}

std::optional<QString>& folderOverride() {
  static std::optional<QString> folder;
  return folder;
}

} // namespace

QString ResourceFolder() {
  if (folderOverride())
    return *folderOverride();
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("resources"));
}

void SetResourceFolder(const QString& folder) {
  folderOverride() = folder;
  cache().fill(Picture());
}

const Picture& PictureAt(std::size_t index) {
  Picture& slot = cache().at(index);
  if (slot.isNull() || slot.failed()) {
    const auto name = ResourceNames::kPictures[index].name;
    const QString file = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) + ".png";
    slot = Picture::Read(QDir(ResourceFolder()).filePath(file));
  }
  return slot;
}

#define LUMARINE_DEFINE_PICTURE(name, width, height)                                                                   \
  const Picture& name() { return PictureAt(ResourceNames::PictureIndex(#name)); }
LUMARINE_PICTURES(LUMARINE_DEFINE_PICTURE)
#undef LUMARINE_DEFINE_PICTURE

} // namespace Resources
