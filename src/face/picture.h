#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QSize>

#include <array>
#include <vector>

class QWidget;

// A picture file of the face, kept as read (compressed, a few hundred KiB at
// most) and decoded straight to the size each use needs: the 2400-pixel
// artwork is never held whole. A file whose data turns out unreadable draws
// nothing and says so (failed()), so that its owner can read it again.
class Picture {
public:
  Picture() = default;
  // The file at a path; null when it is missing or no PNG.
  static Picture Read(const QString& path);

  bool isNull() const { return m_size.isEmpty(); }
  bool failed() const { return m_failed; }
  // The size the file gives, in pixels.
  QSize size() const { return m_size; }
  // Different for every file read.
  qint64 cacheKey() const { return m_key; }

  // The whole picture smoothly scaled to `pixels`, valid until the next
  // request. The two sizes asked last are kept, so that a canvas and the keys
  // over it, or the face and the keyboard editor, share one decode. Null
  // when the picture is.
  const QPixmap& scaled(QSize pixels) const;
  // The picture at its own size; wherever a QPixmap is drawn (the LCD glyphs,
  // the tool buttons) a Picture serves as one.
  const QPixmap& pixmap() const { return scaled(m_size); }
  operator const QPixmap&() const { return pixmap(); }

  // The source column of each column of a picture to make from this one
  // (a picture stretched or cut sideways); empty for the picture as it is.
  using Columns = std::vector<int>;
  // That picture, smoothly scaled to `pixels`, not kept. Null when the picture is.
  QImage decode(QSize pixels, const Columns& columns = {}) const;

private:
  QByteArray m_file;
  QSize m_size;
  qint64 m_key = 0;
  struct Scaled {
    QSize size;
    QPixmap pixmap;
  };
  mutable std::array<Scaled, 2> m_scaled; // the size asked last first
  mutable bool m_failed = false;
};

// The device pixels a widget covers, the size its pictures are decoded to.
QSize DevicePixels(const QWidget& widget);
