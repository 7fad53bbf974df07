#include "face/resources.h"

#include <QCoreApplication>
#include <QDir>

#include <array>
#include <optional>

namespace Resources {
namespace {

constexpr std::size_t kCount = std::size(ResourceNames::kPictures);

// One slot per picture; a null pixmap until a load succeeds.
std::array<QPixmap, kCount>& cache() {
  static std::array<QPixmap, kCount> pictures;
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
  cache().fill(QPixmap());
}

const QPixmap& Picture(std::size_t index) {
  QPixmap& slot = cache().at(index);
  if (slot.isNull()) {
    const auto name = ResourceNames::kPictures[index].name;
    const QString file = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) + ".png";
    slot.load(QDir(ResourceFolder()).filePath(file));
  }
  return slot;
}

#define LUMARINE_DEFINE_PICTURE(name, width, height)                                                                   \
  const QPixmap& name() { return Picture(ResourceNames::PictureIndex(#name)); }
LUMARINE_PICTURES(LUMARINE_DEFINE_PICTURE)
#undef LUMARINE_DEFINE_PICTURE

} // namespace Resources
