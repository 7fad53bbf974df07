/*
 * Builds a PNG file by hand. The image is converted to straight-alpha ARGB32 and scanned once to
 * pick RGB or RGBA. Its rows are serialised, each with a leading filter byte of 0, and compressed
 * into one zlib stream at level 9. That stream is then wrapped as the signature plus IHDR, IDAT
 * and IEND chunks. Each chunk is a big-endian length, a four-letter type, the data, and a CRC over
 * the type and data. If compression fails, Encode returns an empty array.
 */
#include "png_file.h"

#include <QImage>
#include <QtEndian>

#include <zlib.h>

namespace PngFile {
namespace {

// zlib's CRC-32, the checksum PNG puts after each chunk.
std::uint32_t checksum(const QByteArray& bytes) {
  return static_cast<std::uint32_t>(
      ::crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<uInt>(bytes.size())));
}

// The rows as one zlib stream at the strongest level; empty if zlib fails.
QByteArray deflated(const QByteArray& raw) {
  // compressBound gives the worst-case output size, so compress2 cannot run out of room. It
  // rewrites size with the real length, which the truncate below keeps.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  QByteArray stream(static_cast<qsizetype>(size), Qt::Uninitialized);
  if (compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(raw.constData()),
                static_cast<uLong>(raw.size()), 9) != Z_OK)
    return {};
  stream.truncate(static_cast<qsizetype>(size));
  return stream;
}

void appendBigEndian(QByteArray& out, std::uint32_t value) {
  char bytes[4];
  qToBigEndian(value, bytes);
  out.append(bytes, 4);
}

void appendChunk(QByteArray& out, const char* type, const QByteArray& data) {
  appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // The CRC covers the type and the data but not the length, as PNG requires.
  const QByteArray typed = QByteArray(type, 4) + data;
  out.append(typed);
  appendBigEndian(out, checksum(typed));
}

bool opaque(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    // Reading pixels as QRgb is correct only because Encode has already converted to a 32-bit
    // format.
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(row[x]) != 255)
        return false;
  }
  return true;
}

// Each row: filter type 0 (none), then the samples.
QByteArray rows(const QImage& image, bool withAlpha) {
  QByteArray raw;
  // For example, a 2400 × 960 RGBA image needs 960 × (1 + 9600) bytes.
  raw.reserve(image.height() * (1 + image.width() * (withAlpha ? 4 : 3)));
  for (int y = 0; y < image.height(); ++y) {
    raw.append('\0');
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      raw.append(static_cast<char>(qRed(row[x])));
      raw.append(static_cast<char>(qGreen(row[x])));
      raw.append(static_cast<char>(qBlue(row[x])));
      if (withAlpha)
        raw.append(static_cast<char>(qAlpha(row[x])));
    }
  }
  return raw;
}

} // namespace

QByteArray Encode(const QImage& source) {
  // Converting to ARGB32 undoes premultiplication, so the stored colour of a half-transparent
  // pixel is not darkened.
  const QImage image = source.convertToFormat(QImage::Format_ARGB32); // straight alpha, as PNG keeps it
  const bool withAlpha = !opaque(image);
  QByteArray header;
  appendBigEndian(header, static_cast<std::uint32_t>(image.width()));
  appendBigEndian(header, static_cast<std::uint32_t>(image.height()));
  // Bit depth 8; colour type RGBA (6) or RGB (2); deflate; adaptive filtering; no interlace.
  for (const int byte : {8, withAlpha ? 6 : 2, 0, 0, 0})
    header.append(static_cast<char>(byte));
  const QByteArray zlibStream = deflated(rows(image, withAlpha));
  if (zlibStream.isEmpty())
    return {};
  QByteArray file("\x89PNG\r\n\x1a\n", 8);
  appendChunk(file, "IHDR", header);
  appendChunk(file, "IDAT", zlibStream);
  appendChunk(file, "IEND", {});
  return file;
}

} // namespace PngFile
