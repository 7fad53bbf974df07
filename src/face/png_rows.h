#pragma once

#include "face/smooth_scaler.h"

#include <QByteArray>
#include <QSize>

#include <memory>
#include <vector>

// Reads a PNG file held in memory one row at a time, so that a large picture
// can be scaled down while it is read and is never held whole. It reads the
// kind of file the build makes: 8-bit RGB or RGBA, not interlaced (any row
// filter). Every other kind is left to Qt's reader (streamable() is false).
class PngRows {
public:
  explicit PngRows(const QByteArray& file);
  ~PngRows();
  PngRows(const PngRows&) = delete;
  PngRows& operator=(const PngRows&) = delete;

  // The size from the file's header; empty when the file is no PNG.
  QSize size() const { return m_size; }
  bool streamable() const { return m_streamable; }
  // How next() lays out a pixel: RGB, or RGBA with the colour premultiplied.
  SmoothScaler::Layout layout() const {
    return m_channels == 3 ? SmoothScaler::Layout::Rgb : SmoothScaler::Layout::Rgba;
  }

  // The next row, top to bottom, size().width() pixels, valid until the next
  // call. Null when the data is damaged or ends early; no row follows then.
  const std::uint8_t* next();

private:
  bool fill(unsigned char* out, std::size_t count);
  bool nextChunkData();
  void unfilter();
  const std::uint8_t* premultiplied();

  const QByteArray& m_file;
  QSize m_size;
  bool m_streamable = false;
  int m_channels = 0;
  qsizetype m_pos = 0; // the next chunk in m_file
  struct Inflater;
  std::unique_ptr<Inflater> m_inflater;
  std::vector<unsigned char> m_row, m_previous; // filter byte, then the samples
  std::vector<std::uint8_t> m_premultiplied;
  bool m_broken = false;
};
