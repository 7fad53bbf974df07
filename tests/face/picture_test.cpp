#include "face/face_fixture.h"
#include "face/picture.h"
#include "face/png_rows.h"
#include "face/smooth_scaler.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

// Largest difference of any channel between two pictures of one size.
int largestDifference(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (x.size() != y.size())
    return 256;
  int most = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                       std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  return most;
}

// A busy picture: gradients, stripes and, with alpha, a see-through band.
QImage testImage(int width, int height, bool alpha) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y,
                     qRgba((x * 7 + y * 3) % 256, (x * x + y) % 256, ((x / 4 + y / 3) % 2) * 200 + 20,
                           alpha ? (y < height / 3 ? 0 : (x * 5 + y) % 256) : 255));
  return image;
}

void appendChunk(QByteArray& file, const char* type, const QByteArray& data) {
  char number[4];
  qToBigEndian(static_cast<quint32>(data.size()), number);
  file.append(number, 4);
  const QByteArray typed = QByteArray(type, 4) + data;
  file.append(typed);
  qToBigEndian(static_cast<quint32>(
                   crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), static_cast<uInt>(typed.size()))),
               number);
  file.append(number, 4);
}

// The Paeth predictor of the PNG format: the neighbour nearest to
// left + above - upper left, ties going to left, then above.
int paethPredictor(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// A PNG of `image` whose row y takes the row filter filterOf(y) (Qt's writer
// picks its own), so that undoing each filter is checked.
QByteArray filteredPng(const QImage& image, bool alpha, int (*filterOf)(int row)) {
  const int bpp = alpha ? 4 : 3;
  const int stride = image.width() * bpp;
  QByteArray raw;
  std::vector<int> above(std::size_t(stride), 0);
  std::vector<int> row(std::size_t(stride), 0);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      const int samples[4] = {qRed(p), qGreen(p), qBlue(p), qAlpha(p)};
      for (int c = 0; c < bpp; ++c)
        row[std::size_t(x * bpp + c)] = samples[c];
    }
    const int filter = filterOf(y);
    raw.append(static_cast<char>(filter));
    for (int i = 0; i < stride; ++i) {
      const int a = i >= bpp ? row[std::size_t(i - bpp)] : 0, b = above[std::size_t(i)];
      const int c = i >= bpp ? above[std::size_t(i - bpp)] : 0;
      const int predictor[5] = {0, a, b, (a + b) / 2, paethPredictor(a, b, c)};
      raw.append(static_cast<char>(row[std::size_t(i)] - predictor[filter]));
    }
    above = row;
  }
  QByteArray header(13, '\0');
  qToBigEndian(static_cast<quint32>(image.width()), header.data());
  qToBigEndian(static_cast<quint32>(image.height()), header.data() + 4);
  header[8] = 8;
  header[9] = alpha ? 6 : 2;
  QByteArray file("\x89PNG\r\n\x1a\n", 8);
  appendChunk(file, "IHDR", header);
  const QByteArray zlibStream = qCompress(raw, 6).mid(4); // qCompress puts the length first
  // Two data chunks, split mid-stream, as a writer may.
  appendChunk(file, "IDAT", zlibStream.left(zlibStream.size() / 3));
  appendChunk(file, "IDAT", zlibStream.mid(zlibStream.size() / 3));
  appendChunk(file, "IEND", {});
  return file;
}

QByteArray everyFilterPng(const QImage& image, bool alpha) {
  return filteredPng(image, alpha, [](int row) { return row % 5; });
}

// Noise of a few levels: neighbours often sit at equal distances from the
// Paeth estimate, so the predictor's tie-break decides many samples.
QImage noiseImage(int width, int height, bool alpha) {
  constexpr int kLevels[] = {0, 40, 80, 120, 255};
  std::uint32_t state = 12345;
  const auto level = [&state, &kLevels] {
    state = state * 1103515245u + 12345u; // a fixed sequence, the same on every run
    return kLevels[(state >> 16) % std::size(kLevels)];
  };
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int r = level(), g = level(), b = level(), a = level();
      image.setPixel(x, y, qRgba(r, g, b, alpha ? a : 255));
    }
  return image;
}

// The ties the Paeth predictor meets in `image` that decide a sample: pa ==
// pc and pb == pc at the minimum with the two candidates apart. (A tie of pa
// and pb never decides: it needs left == above, or it puts the estimate on
// the upper left, whose pc of 0 wins.)
std::array<int, 2> decisivePaethTies(const QImage& image, bool alpha) {
  const int bpp = alpha ? 4 : 3;
  const auto sample = [&](int x, int y, int c) {
    if (x < 0 || y < 0)
      return 0;
    const QRgb p = image.pixel(x, y);
    const int samples[4] = {qRed(p), qGreen(p), qBlue(p), qAlpha(p)};
    return samples[c];
  };
  std::array<int, 2> ties{};
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      for (int c = 0; c < bpp; ++c) {
        const int a = sample(x - 1, y, c), b = sample(x, y - 1, c), d = sample(x - 1, y - 1, c);
        const int p = a + b - d, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - d);
        ties[0] += pa == pc && pa <= pb && a != d;
        ties[1] += pb == pc && pb < pa && b != d;
      }
  return ties;
}

class PictureFiles : public ::testing::Test {
protected:
  Picture write(const char* name, const QByteArray& bytes) {
    QFile file(m_dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    return Picture::Read(file.fileName());
  }
  QTemporaryDir m_dir;
};

TEST_F(PictureFiles, EveryRowFilterAndBothKindsDecodeAsQtReadsThem) {
  for (const bool alpha : {false, true}) {
    const QByteArray png = everyFilterPng(testImage(61, 23, alpha), alpha);
    ASSERT_TRUE(PngRows(png).streamable());
    const Picture picture = write("filters.png", png);
    ASSERT_EQ(picture.size(), QSize(61, 23));
    EXPECT_EQ(largestDifference(picture.pixmap().toImage(), QImage::fromData(png)), 0) << "alpha " << alpha;
  }
}

// Every row Paeth-filtered over noise: a decoder that breaks the
// predictor's ties in another order gets many samples wrong.
TEST_F(PictureFiles, PaethTiesPreferLeftThenAboveToTheUpperLeft) {
  for (const bool alpha : {false, true}) {
    const QImage noise = noiseImage(47, 19, alpha);
    for (const int ties : decisivePaethTies(noise, alpha))
      ASSERT_GT(ties, 20) << "the picture no longer meets both kinds of tie";
    const QByteArray png = filteredPng(noise, alpha, [](int) { return 4; });
    ASSERT_TRUE(PngRows(png).streamable());
    const Picture picture = write("paeth.png", png);
    ASSERT_EQ(picture.size(), noise.size());
    EXPECT_EQ(largestDifference(picture.pixmap().toImage(), noise), 0) << "alpha " << alpha;
  }
}

TEST_F(PictureFiles, OtherKindsOfPngAreLeftToQt) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  const QImage indexed = testImage(40, 30, false).convertToFormat(QImage::Format_Indexed8);
  ASSERT_TRUE(indexed.save(&buffer, "PNG"));
  EXPECT_FALSE(PngRows(png).streamable());
  const Picture picture = write("indexed.png", png);
  EXPECT_EQ(largestDifference(picture.pixmap().toImage(), indexed), 0);
  EXPECT_LE(largestDifference(
                picture.scaled(QSize(13, 10)).toImage(),
                QPixmap::fromImage(indexed).scaled(13, 10, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage()),
            2);
}

TEST_F(PictureFiles, DamagedDataDrawsNothingAndSaysSo) {
  const QByteArray good = everyFilterPng(testImage(50, 40, true), true);
  QByteArray flipped = good;
  flipped[flipped.size() - 30] = static_cast<char>(flipped[flipped.size() - 30] ^ 0x55); // fails its chunk's CRC
  const QByteArray cases[] = {flipped, good.left(good.size() - 40), good.left(60)};
  for (const QByteArray& damaged : cases) {
    const Picture picture = write("damaged.png", damaged);
    ASSERT_FALSE(picture.isNull()) << "the header is whole";
    EXPECT_TRUE(picture.scaled(QSize(20, 16)).isNull());
    EXPECT_TRUE(picture.failed());
  }
  EXPECT_TRUE(write("empty.png", QByteArray()).isNull());
  EXPECT_TRUE(write("text.png", "not a picture").isNull());
  EXPECT_TRUE(Picture::Read(m_dir.filePath("missing.png")).isNull());
}

// The pictures are scaled as Qt's smooth scaling scales them, to within two
// steps of 255, shrinking and growing, with and without transparency.
TEST(PictureScaling, LooksAsQtsSmoothScaling) {
  const QString folder = BuiltResourceFolder();
  for (const char* name : {"KxCxN.png", "DspFrm.png", "Undo.png", "d08.png"}) {
    const Picture picture = Picture::Read(QDir(folder).filePath(name));
    const QImage whole(QDir(folder).filePath(name));
    ASSERT_EQ(picture.size(), whole.size()) << name;
    for (const double scale : {0.25, 0.3, 0.55, 0.95, 1.0, 1.3}) {
      const QSize size = (QSizeF(whole.size()) * scale).toSize();
      const QImage expected =
          QPixmap::fromImage(whole).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage();
      EXPECT_LE(largestDifference(picture.scaled(size).toImage(), expected), 2) << name << " at " << scale;
    }
  }
}

TEST_F(PictureFiles, ColumnsArePickedBeforeScaling) {
  const QImage image = testImage(30, 12, true);
  const Picture picture = write("p.png", everyFilterPng(image, true));
  const Picture::Columns columns{29, 0, 0, 0, 7, 7, 15};
  QImage picked(static_cast<int>(columns.size()), image.height(), QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < picked.width(); ++x)
      picked.setPixel(x, y, image.pixel(columns[std::size_t(x)], y));
  EXPECT_EQ(largestDifference(picture.decode(picked.size(), columns), picked), 0);
  EXPECT_LE(largestDifference(picture.decode(QSize(4, 6), columns), SmoothScaler::Scaled(picked, QSize(4, 6))), 0);
  EXPECT_TRUE(picture.decode(QSize(4, 6), {0, 30}).isNull()) << "a column beyond the picture";
}

TEST(PictureScaling, TheTwoSizesAskedLastAreKept) {
  const Picture picture = Picture::Read(QDir(BuiltResourceFolder()).filePath("KxCxN.png"));
  const qint64 face = picture.scaled(QSize(720, 288)).cacheKey();
  const qint64 editor = picture.scaled(QSize(600, 240)).cacheKey();
  EXPECT_EQ(picture.scaled(QSize(720, 288)).cacheKey(), face);
  EXPECT_EQ(picture.scaled(QSize(600, 240)).cacheKey(), editor);
  picture.scaled(QSize(480, 192));
  EXPECT_NE(picture.scaled(QSize(720, 288)).cacheKey(), face) << "the oldest size was dropped";
}

} // namespace
