#include "face/png_rows.h"

#include <QRgb>
#include <QtEndian>

#include <zlib.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype kSignatureSize = 8;
constexpr qsizetype kChunkFrame = 12; // length, type, CRC
constexpr int kHeaderSize = 13;

struct Chunk {
  const unsigned char* type = nullptr; // followed by the data
  std::uint32_t size = 0;
};

// The chunk at `pos` with its CRC checked; advances `pos` past it. A null
// type when the file ends or the chunk is damaged.
Chunk readChunk(const QByteArray& file, qsizetype& pos) {
  if (file.size() - pos < kChunkFrame)
    return {};
  const auto* at = reinterpret_cast<const unsigned char*>(file.constData()) + pos;
  const std::uint32_t size = qFromBigEndian<std::uint32_t>(at);
  if (size > static_cast<std::uint64_t>(file.size() - pos - kChunkFrame))
    return {};
  const std::uint32_t stored = qFromBigEndian<std::uint32_t>(at + 8 + size);
  if (crc32(0, at + 4, size + 4) != stored)
    return {};
  pos += kChunkFrame + size;
  return {at + 4, size};
}

bool isType(const Chunk& chunk, const char* type) { return std::memcmp(chunk.type, type, 4) == 0; }

// The PNG predictor: whichever of left, above and upper left is nearest to left + above - upper left.
int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

} // namespace

struct PngRows::Inflater {
  z_stream stream{};
  bool started = false;
  ~Inflater() {
    if (started)
      inflateEnd(&stream);
  }
};

PngRows::PngRows(const QByteArray& file) : m_file(file), m_inflater(std::make_unique<Inflater>()) {
  if (file.size() < kSignatureSize || std::memcmp(file.constData(), kSignature, kSignatureSize) != 0)
    return;
  m_pos = kSignatureSize;
  const Chunk header = readChunk(file, m_pos);
  if (!header.type || !isType(header, "IHDR") || header.size != kHeaderSize)
    return;
  const unsigned char* h = header.type + 4;
  const auto width = qFromBigEndian<std::uint32_t>(h), height = qFromBigEndian<std::uint32_t>(h + 4);
  if (width == 0 || height == 0 || width > 0x10000 || height > 0x10000)
    return;
  m_size = QSize(static_cast<int>(width), static_cast<int>(height));
  const int depth = h[8], colourType = h[9], compression = h[10], filtering = h[11], interlace = h[12];
  m_channels = colourType == 2 ? 3 : colourType == 6 ? 4 : 0;
  m_streamable = depth == 8 && m_channels > 0 && compression == 0 && filtering == 0 && interlace == 0;
  if (!m_streamable)
    return;
  const std::size_t rowBytes = 1 + width * static_cast<std::size_t>(m_channels);
  m_row.assign(rowBytes, 0);
  m_previous.assign(rowBytes, 0);
  if (m_channels == 4)
    m_premultiplied.resize(rowBytes - 1);
  // The zlib header is checked by nextChunkData at the first IDAT; the data is
  // inflated raw, because the chunks' CRCs already guard it and a checksum of
  // every decoded byte would cost the start-up a few milliseconds.
  m_inflater->started = inflateInit2(&m_inflater->stream, -MAX_WBITS) == Z_OK;
  m_broken = !m_inflater->started;
}

PngRows::~PngRows() = default;

bool PngRows::nextChunkData() {
  for (;;) {
    const Chunk chunk = readChunk(m_file, m_pos);
    if (!chunk.type || isType(chunk, "IEND"))
      return false;
    if (!isType(chunk, "IDAT"))
      continue; // an ancillary chunk, or a palette these kinds do not use
    z_stream& z = m_inflater->stream;
    z.next_in = const_cast<unsigned char*>(chunk.type + 4);
    z.avail_in = chunk.size;
    if (z.total_in == 0) {
      // The two-byte zlib header: deflate with a window of at most 32 KiB, no preset dictionary.
      if (z.avail_in < 2 || (z.next_in[0] & 0x0f) != Z_DEFLATED || (z.next_in[0] >> 4) > 7 ||
          (z.next_in[1] & 0x20) != 0 || ((z.next_in[0] << 8) | z.next_in[1]) % 31 != 0)
        return false;
      z.next_in += 2;
      z.avail_in -= 2;
      z.total_in = 2;
    }
    if (z.avail_in > 0)
      return true;
  }
}

bool PngRows::fill(unsigned char* out, std::size_t count) {
  z_stream& z = m_inflater->stream;
  z.next_out = out;
  z.avail_out = static_cast<uInt>(count);
  while (z.avail_out > 0) {
    if (z.avail_in == 0 && !nextChunkData())
      return false;
    const int result = inflate(&z, Z_NO_FLUSH);
    if (result == Z_STREAM_END)
      return z.avail_out == 0;
    if (result != Z_OK)
      return false;
  }
  return true;
}

void PngRows::unfilter() {
  const int bpp = m_channels;
  unsigned char* row = m_row.data() + 1;
  const unsigned char* above = m_previous.data() + 1;
  const std::size_t n = m_row.size() - 1;
  switch (m_row[0]) {
  case 1: // sub
    for (std::size_t i = bpp; i < n; ++i)
      row[i] = static_cast<unsigned char>(row[i] + row[i - bpp]);
    break;
  case 2: // up
    for (std::size_t i = 0; i < n; ++i)
      row[i] = static_cast<unsigned char>(row[i] + above[i]);
    break;
  case 3: // average
    for (std::size_t i = 0; i < n; ++i)
      row[i] = static_cast<unsigned char>(row[i] + ((i >= std::size_t(bpp) ? row[i - bpp] : 0) + above[i]) / 2);
    break;
  case 4:
    for (std::size_t i = 0; i < n; ++i) {
      const bool left = i >= std::size_t(bpp);
      row[i] = static_cast<unsigned char>(row[i] + paeth(left ? row[i - bpp] : 0, above[i], left ? above[i - bpp] : 0));
    }
    break;
  default: // none
    break;
  }
}

const std::uint8_t* PngRows::premultiplied() {
  const unsigned char* s = m_previous.data() + 1; // the row just decoded
  std::uint8_t* out = m_premultiplied.data();
  for (std::size_t i = 0; i < m_premultiplied.size(); i += 4) {
    // Alpha on top, as qPremultiply wants it; the colour channels' order is its own concern.
    const auto pixel = qFromLittleEndian<std::uint32_t>(s + i);
    const std::uint32_t alpha = pixel >> 24;
    // Most pixels are opaque or clear: their colour stays or goes whole.
    qToLittleEndian(alpha == 255 ? pixel : alpha == 0 ? 0 : qPremultiply(pixel), out + i);
  }
  return out;
}

const std::uint8_t* PngRows::next() {
  if (!m_streamable || m_broken)
    return nullptr;
  if (!fill(m_row.data(), m_row.size()) || m_row[0] > 4) {
    m_broken = true;
    return nullptr;
  }
  unfilter();
  // Unfiltered rows are kept as they are: the next row's filter refers to them.
  m_row.swap(m_previous);
  return m_channels == 3 ? m_previous.data() + 1 : premultiplied();
}
