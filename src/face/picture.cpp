/*
 * Keeps a PNG file's bytes and decodes them only on request. Streamable kinds go row by row
 * through PngRows into a SmoothScaler, with the chosen source columns picked or repeated first, so
 * a stretched or cut picture never needs an unscaled copy. Other kinds fall back to a whole decode
 * by Qt. scaled() remembers the last two sizes asked for. A decode that runs short or gives the
 * wrong size sets the failed flag.
 */
#include "face/picture.h"

#include "face/png_rows.h"
#include "face/smooth_scaler.h"

#include <QFile>
#include <QWidget>

#include <atomic>
#include <cmath>
#include <cstring>

namespace {

// Starts counting at 1, so no picture that is read shares the default key 0.
qint64 nextKey() {
  static std::atomic<qint64> key{0};
  return ++key;
}

// An out-of-range column is refused here, so pickColumns never reads past the end of a row.
bool validColumns(const Picture::Columns& columns, int width) {
  for (const int c : columns)
    if (c < 0 || c >= width)
      return false;
  return true;
}

// The pixels of `source` at `columns`, in their order, each `Bytes` long.
template <int Bytes> void pickColumns(const std::uint8_t* source, const Picture::Columns& columns, std::uint8_t* out) {
  for (const int c : columns) {
    std::memcpy(out, source + std::size_t(c) * Bytes, Bytes);
    out += Bytes;
  }
}

} // namespace

Picture Picture::Read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  Picture picture;
  picture.m_file = file.readAll();
  // Only the header is read at this point; an unreadable signature or header leaves the size
  // empty, which makes the picture null.
  picture.m_size = PngRows(picture.m_file).size();
  if (picture.m_size.isEmpty())
    return {};
  picture.m_key = nextKey();
  return picture;
}

QImage Picture::decode(QSize pixels, const Columns& columns) const {
  if (isNull() || pixels.isEmpty() || !validColumns(columns, m_size.width()))
    return {};
  // Example: columns {0, 0, 5} make a picture 3 pixels wide, whatever the source width.
  const int width = columns.empty() ? m_size.width() : static_cast<int>(columns.size());
  PngRows rows(m_file);
  if (!rows.streamable()) {
    // A kind of PNG the build does not make: Qt reads it whole.
    const QImage whole = QImage::fromData(m_file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A size that differs from the header's means damaged data; failed() then tells the owner to
    // read the file again.
    if (whole.size() != m_size) {
      m_failed = true;
      return {};
    }
    if (columns.empty())
      return SmoothScaler::Scaled(whole, pixels);
    QImage picked(width, m_size.height(), whole.format());
    for (int y = 0; y < whole.height(); ++y)
      pickColumns<4>(whole.constScanLine(y), columns, picked.scanLine(y));
    return SmoothScaler::Scaled(picked, pixels);
  }
  // Rgb rows carry 3 bytes per pixel; four-channel rows come back from PngRows premultiplied, 4
  // bytes each.
  const int bytes = rows.layout() == SmoothScaler::Layout::Rgb ? 3 : 4;
  SmoothScaler scaler(QSize(width, m_size.height()), pixels, rows.layout());
  // Empty when no columns are asked for; rows then go to the scaler as they come.
  std::vector<std::uint8_t> picked(columns.size() * std::size_t(bytes));
  for (int y = 0; y < m_size.height(); ++y) {
    const std::uint8_t* row = rows.next();
    // The data ran out or broke before the last row.
    if (!row) {
      m_failed = true;
      return {};
    }
    if (!columns.empty()) {
      bytes == 3 ? pickColumns<3>(row, columns, picked.data()) : pickColumns<4>(row, columns, picked.data());
      row = picked.data();
    }
    scaler.addRow(row);
  }
  return scaler.result();
}

const QPixmap& Picture::scaled(QSize pixels) const {
  if (m_scaled[0].size != pixels || m_scaled[0].pixmap.isNull()) {
    // On a miss the older entry moves to the front. If that entry matches, the two just trade
    // places, so switching back and forth between two sizes decodes each of them only once.
    std::swap(m_scaled[0], m_scaled[1]);
    if (m_scaled[0].size != pixels || m_scaled[0].pixmap.isNull())
      m_scaled[0] = {pixels, QPixmap::fromImage(decode(pixels))};
  }
  return m_scaled[0].pixmap;
}

QSize DevicePixels(const QWidget& widget) {
  const qreal ratio = widget.devicePixelRatioF();
  // Each side is rounded to the nearest pixel, so a 100-wide widget at ratio 1.5 gives 150.
  return QSize(static_cast<int>(std::lround(widget.width() * ratio)),
               static_cast<int>(std::lround(widget.height() * ratio)));
}
