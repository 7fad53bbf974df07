/*
 * Fills a temporary folder with one flat-coloured PNG for each 80×120 or 20×36 picture. The colour
 * is derived from the picture's index, so a pixel names its glyph.
 */
#include "face/glyph_folder.h"

#include "face/resource_names.h"

#include <QImage>

GlyphFolder::GlyphFolder() {
  for (const auto& picture : ResourceNames::kPictures) {
    const bool glyph = (picture.width == 80 && picture.height == 120) || (picture.width == 20 && picture.height == 36);
    if (!glyph)
      continue;
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    image.fill(colourOf(picture.name));
    const std::string name(picture.name);
    image.save(m_dir.filePath(QString::fromStdString(name) + ".png"));
  }
}

QColor GlyphFolder::colourOf(std::string_view glyph) {
  const auto i = static_cast<int>(ResourceNames::PictureIndex(glyph));
  return QColor(40 + 7 * i, 250 - 6 * i, (60 + 53 * i) % 256);
}
