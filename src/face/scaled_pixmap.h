#pragma once

#include <QPixmap>

// A picture made at run time (the LCD line) smoothly scaled to a widget's
// size in device pixels and kept, so that a paint only copies it. The scaled
// copy is made again only when the source or the size changes.
class ScaledPixmap {
public:
  // The scaled copy; null when the source is null.
  const QPixmap& get(const QPixmap& source, QSize pixels);

private:
  qint64 m_sourceKey = 0;
  QSize m_size;
  QPixmap m_scaled;
};
