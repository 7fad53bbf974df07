#pragma once

#include <QPixmap>
#include <QRect>

// One picture, or a rectangle of it, smoothly scaled to a widget's size in
// device pixels and kept, so that a paint only copies it. The scaled copy is
// made again only when the source, the rectangle, the size or the device
// pixel ratio changes.
class ScaledPixmap {
public:
  // The scaled copy; null when the source is null (an absent picture draws nothing).
  const QPixmap& get(const QPixmap& source, const QRect& sourceRect, const QSize& size, qreal devicePixelRatio);

private:
  qint64 m_sourceKey = 0;
  QRect m_sourceRect;
  QSize m_size;
  qreal m_ratio = 0;
  QPixmap m_scaled;
};
