/*
 * Loads pictures lazily into one process-wide array of slots indexed like kPictures. File names
 * are resolved against a resource folder that can be overridden. PictureAt fills a slot on demand
 * and reads it again while it stays null or failed. SetResourceFolder redirects later reads and
 * empties every slot. MissingNotice counts the absent .png and .wav files to build a start-up
 * message.
 */
#include "face/resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string_view>

namespace Resources {
namespace {

constexpr std::size_t kCount = std::size(ResourceNames::kPictures);

// One slot per picture; null until a read succeeds.
std::array<Picture, kCount>& cache() {
  // A function-local static, so the array is built on first use rather than during static
  // initialisation.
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
  // Without this, pictures already read from the old folder would keep being returned, because
  // PictureAt rereads only null or failed slots.
  cache().fill(Picture());
}

QString MissingNotice() {
  const QDir folder(ResourceFolder());
  const auto missing = [&folder](std::string_view name, const char* extension) {
    return !QFileInfo::exists(
        folder.filePath(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) + extension));
  };
  const auto count = std::count_if(std::begin(ResourceNames::kPictures), std::end(ResourceNames::kPictures),
                                   [&](const auto& picture) { return missing(picture.name, ".png"); }) +
                     std::count_if(std::begin(ResourceNames::kSounds), std::end(ResourceNames::kSounds),
                                   [&](std::string_view sound) { return missing(sound, ".wav"); });
  if (count == 0)
    return {};
  // With 32 pictures and 8 sounds this is 40.
  const auto total = std::size(ResourceNames::kPictures) + std::size(ResourceNames::kSounds);
  return QStringLiteral("%1 of the calculator's %2 pictures and sounds were not found in the folder '%3'. It "
                        "computes on, but without them its face and sounds are incomplete.")
      .arg(count)
      .arg(total)
      .arg(QDir::toNativeSeparators(folder.absolutePath()));
}

const Picture& PictureAt(std::size_t index) {
  // at() checks the index, so an index past the table, such as PictureIndex's result for an
  // unlisted name, throws std::out_of_range.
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
