/*
 * Keeps one smoothly scaled copy, keyed by the source's cacheKey and the target size, and rebuilds
 * it only when either of them changes.
 */
#include "face/scaled_pixmap.h"

#include "face/smooth_scaler.h"

const QPixmap& ScaledPixmap::get(const QPixmap& source, QSize pixels) {
  if (source.isNull() || pixels.isEmpty()) {
    m_scaled = QPixmap();
    m_sourceKey = 0;
    return m_scaled;
  }
  if (source.cacheKey() == m_sourceKey && pixels == m_size)
    return m_scaled;
  m_sourceKey = source.cacheKey();
  m_size = pixels;
  m_scaled = QPixmap::fromImage(SmoothScaler::Scaled(source.toImage(), pixels));
  return m_scaled;
}
