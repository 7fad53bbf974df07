#pragma once

#include <QColor>
#include <QString>
#include <QTemporaryDir>

#include <string_view>

// A resource folder whose glyph pictures are each one flat, distinct colour,
// so that a pixel of a rendered display names the glyph drawn there.
class GlyphFolder {
public:
  GlyphFolder();
  QString path() const { return m_dir.path(); }
  static QColor colourOf(std::string_view glyph);

private:
  QTemporaryDir m_dir;
};
