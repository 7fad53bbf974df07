#include "face/scaled_pixmap.h"

const QPixmap& ScaledPixmap::get(const QPixmap& source, const QRect& sourceRect, const QSize& size,
                                 qreal devicePixelRatio) {
  if (source.isNull() || size.isEmpty()) {
    m_scaled = QPixmap();
    m_sourceKey = 0;
    return m_scaled;
  }
  if (source.cacheKey() == m_sourceKey && sourceRect == m_sourceRect && size == m_size && devicePixelRatio == m_ratio)
    return m_scaled;
  m_sourceKey = source.cacheKey();
  m_sourceRect = sourceRect;
  m_size = size;
  m_ratio = devicePixelRatio;
  const QPixmap cut = sourceRect == source.rect() ? source : source.copy(sourceRect);
  m_scaled = cut.scaled(size * devicePixelRatio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  m_scaled.setDevicePixelRatio(devicePixelRatio);
  return m_scaled;
}
